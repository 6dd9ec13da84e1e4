#pragma once
#include <string>

namespace eng {

// The platform's private folder for this application's data, created when missing.
std::string preferencePath(const std::string& org, const std::string& app);

}  // namespace eng
