#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The headless driver's `fake SERVICE OUTCOME ...` lines: each outside service registers
// under its name ("video", "gameservice", "social", "notice", "push", "database") the
// handler that switches it to its scriptable fake with the outcome given.
class ServiceFakes {
  public:
    // Switches the service to its fake; false with a reason for a bad outcome.
    using Handler = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

    void add(std::string service, Handler handler);
    void remove(std::string_view service);
    bool apply(std::string_view service, const std::vector<std::string>& args,
               std::string& error) const;

  private:
    std::map<std::string, Handler, std::less<>> handlers_;
};
