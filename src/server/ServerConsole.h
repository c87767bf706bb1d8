#pragma once
// The local server on a text stream, for tools and tests: one JSON object per input line (a
// request, or a clock, seed, restart or settings command); every event the server dispatches is
// printed as {"event": NAME, "data": PAYLOAD}, and each line ends with {"done": true}.
#include <iosfwd>

// Runs until the end of `in`; the settings store and the tables are ready before the call.
int RunServerConsole(std::istream& in, std::ostream& out);
