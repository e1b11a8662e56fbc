// EventPrinter: shows a headless run on standard output. Events become one line each, in words or,
// for programs that read the run, as JSON objects; on a terminal a status line under them is redrawn
// in place as the run goes on. Nothing it prints depends on the wall clock, so the same run prints
// the same bytes.
#pragma once

#include "app/RunObserver.h"
#include "app/StatusLine.h"

#include <ostream>

namespace Velmora::App {

class EventPrinter : public RunObserver {
public:
    enum class Format { Text, Json };

    // Writes to `out`, which must outlive the printer. `terminal` says that `out` is a terminal, where
    // the status line is drawn; JSON output never has one, so it holds nothing but events.
    EventPrinter(std::ostream& out, Format format, bool terminal);

    void OnEvent(const RunEvent& event) override;
    void OnStatus(const RunStatus& status) override;
    // Takes the status line off the screen once the run is over.
    void Finish();

    // The stage a speed belongs to by the runner's stage rules: above 40 only the top stage runs,
    // she rests at 30 in the normal stage, and below it she is climbing back from a de-boost.
    static const char* StageName(float speed);
    // One event as the line it is printed as, without the line end.
    static std::string TextLine(const RunEvent& event);
    static std::string JsonLine(const RunEvent& event);

private:
    std::ostream& out_;
    Format format_;
    StatusLine statusLine_;
    bool showStatus_;
};

} // namespace Velmora::App
