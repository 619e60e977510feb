#pragma once
// The headless driver: plays commands, one a line, on the frame loop and prints what it sees.
// This is how end-to-end tests, and anyone without a window, drive the game.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

class Driver {
public:
    // Fills the command table from every driver module; `out` gets command output, `err` errors.
    Driver(std::ostream& out, std::ostream& err);

    // Plays every line of `in`. Returns 0 after `quit` or at the end of the input (which quits the
    // same way), and 1 at the first bad line, which is named on `err`.
    int Run(std::istream& in);

private:
    bool RunLine(const std::vector<std::string>& words, std::string& error);

    std::ostream& out;
    std::ostream& err;
};

} // namespace app
