// A temporary folder for the files the fuzz targets write, removed when the process ends.
#pragma once

#include <cstddef>
#include <string>

// The folder's path, ending in '/'; made on first use.
const std::string& ScratchFolder();
// Writes bytes to a file of that folder and returns its path.
std::string WriteScratchFile(const std::string& name, const void* data, size_t size);
