// StreamLogSink: the engine's warnings and errors as "[warning] text" lines on a stream, standard
// error for the program. Information lines stay out, since the program's standard output belongs to
// the run's events and its standard error to what went wrong.
#pragma once

#include "engine/core/Log.h"

#include <ostream>

namespace Velmora::App {

class StreamLogSink : public Engine::LogSink {
public:
    // `out` must outlive the sink.
    explicit StreamLogSink(std::ostream& out) : out_(out) {}
    void Write(Engine::LogLevel level, std::string_view text) override;

private:
    std::ostream& out_;
};

} // namespace Velmora::App
