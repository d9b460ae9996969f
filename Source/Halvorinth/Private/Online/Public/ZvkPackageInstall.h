#pragma once

#include "Game/Profile/Public/ZvkMapPackage.h"

#include <string>

// Checks every staged file of a downloaded map package again, moves them
// into the courses folder, removes the files the installed version had and
// this one has not, and writes ID.package.json and the course note. Runs on
// a worker thread. On false the error is a lower-case fragment. The
// player's own ID.map is copied aside first (ZvkKeepOwnCourseFile); OutKept,
// when given, names the copy.
bool ZvkInstallMapPackage(const std::string& CoursesDir, const FZvkPackageDescriptor& Package, const std::string& StagingDir,
                          const std::string& Server, std::string& OutError, std::string* OutKept = nullptr);

// Whether this version of the package is the one installed.
bool ZvkIsMapPackageInstalled(const std::string& CoursesDir, const FZvkPackageDescriptor& Package);
