#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/PadInput.h"
#include "engine/headless/HeadlessPlatform.h"

class Launcher_Controller;

// Plays a script of timed input and checks against the headless app:
//   tick N | touch down|up ID X Y | mouse down|up X Y | key down|up KEY | focus out|in
//   focus next|prev|press | pad down|up BUTTON | pad axis left X Y | pad plug|unplug
//   fake SERVICE OUTCOME ... | dump | shot FILE | expect PATH VALUE | expect PATH < N | expect PATH
//   > N
// (# starts a comment; expect PATH nothing expects the field to be absent)
class HeadlessDriver {
  public:
    HeadlessDriver(eng::HeadlessPlatform& platform, Launcher_Controller& launcher,
                   std::ostream& out, std::ostream& err);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Returns the process exit code: 0, or 1 after a bad line or a failed expectation.
    int run(std::istream& script, const std::string& scriptName);
    // The state as `dump` prints it; takeSounds empties the list of sounds played.
    eng::Json state(bool takeSounds);

  private:
    bool runLine(const std::string& line, std::string& error);
    bool padLine(const std::vector<std::string>& w, std::string& error);

    eng::HeadlessPlatform& platform_;
    Launcher_Controller& launcher_;
    std::ostream& out_;
    std::ostream& err_;
    eng::PadInput pad_;
};
