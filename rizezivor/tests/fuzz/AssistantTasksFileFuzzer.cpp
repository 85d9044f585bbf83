// Feeds arbitrary bytes to the reader of an assistant tasks file: it never throws or crashes,
// every task it appends is a whole task, and a second read of the same bytes appends the same.
#include "rizezivor/assistant/AssistantTasks.h"
#include "rizezivor/assistant/AssistantTasksParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const common::String text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    auto tasks = std::make_shared<rizezivor::AssistantTasks>();
    rizezivor::AssistantTasksParser parser;
    parser.setTasks(tasks);
    const bool first = parser.parseString(text);
    const int count = tasks->size();
    for (const auto& task : *tasks) require(task && !task->getPrompt().isNull());
    require(first || !parser.getErrorMessage().isEmpty());
    const bool second = parser.parseString(text);
    require(second == first && tasks->size() == 2 * count);
    return 0;
}
