#pragma once

#include <string>
#include <vector>

// A demo file of the folder whose header or metadata cannot be read.
struct FZvkDamagedDemo
{
    std::string Name;
    std::string Error;
};

// The files the listing leaves out, by name; the folder is only read.
std::vector<FZvkDamagedDemo> ZvkListDamagedDemoFiles(const std::string& Folder = {});
