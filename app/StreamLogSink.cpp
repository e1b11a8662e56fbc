/*
 * Writes each message not at Info level as a single line, its line breaks escaped as \x0a.
 */
#include "app/StreamLogSink.h"

#include "app/PrintableText.h"

namespace Velmora::App {

void StreamLogSink::Write(Engine::LogLevel level, std::string_view text) {
    if (level == Engine::LogLevel::Info)
        return;
    out_ << '[' << Engine::LogLevelName(level) << "] " << PrintableText(text) << '\n';
}

} // namespace Velmora::App
