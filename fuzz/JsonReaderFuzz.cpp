// The content files' JSON reading against nlohmann's: whatever the input, the document holds what the
// library reads from it, value for value and in order, or, where the library refuses it, an error
// and nothing else. The quick parser takes most texts without the library, so a text that it reads
// differently would pass every other target unseen.
#include "engine/content/JsonDocument.h"
#include "tests/support/JsonDump.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Fail(std::string_view what, const std::string& ours, const std::string& library) {
    std::fprintf(stderr, "%.*s\n  document: %s\n  library:  %s\n", static_cast<int>(what.size()), what.data(),
                 ours.c_str(), library.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Engine::JsonDocument::Parse(text, "Scenes/Fuzz.json");
    TestSupport::JsonDumpingReader library;
    const bool libraryReads = nlohmann::json::sax_parse(text.begin(), text.end(), &library);
    if (!libraryReads) {
        if (parsed.errors.empty())
            Fail("the library refuses a text that the document reads",
                 TestSupport::JsonDump(parsed.value.root()), "(refused)");
        return 0;
    }
    if (!parsed.errors.empty())
        Fail("the document refuses a text that the library reads", parsed.errors.front(), library.dump);
    if (const std::string ours = TestSupport::JsonDump(parsed.value.root()); ours != library.dump)
        Fail("the document reads a text otherwise than the library", ours, library.dump);
    return 0;
}
