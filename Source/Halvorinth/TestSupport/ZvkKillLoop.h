#pragma once

// One round of a kill loop: a child runs Work until killed; it writes one
// byte to its Ready pipe when its work begins, so that the kill lands among
// the writes and not in the start of the process.

#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// True when the child was started, killed after DelayMicroseconds of work,
// and died by the kill; false when it stopped by itself or could not start.
inline bool ZvkKillDuringWork(const std::function<void(int Ready)>& Work, int DelayMicroseconds)
{
    int Ready[2];
    if (pipe(Ready) != 0)
        return false;
    const pid_t Child = fork();
    if (Child < 0)
        return false;
    if (Child == 0)
    {
        Work(Ready[1]);
        _exit(6);
    }
    char Signal = 0;
    const bool bStarted = read(Ready[0], &Signal, 1) == 1;
    close(Ready[0]);
    close(Ready[1]);
    if (bStarted)
        usleep(static_cast<useconds_t>(DelayMicroseconds));
    kill(Child, SIGKILL);
    int Status = 0;
    waitpid(Child, &Status, 0);
    return bStarted && WIFSIGNALED(Status);
}
