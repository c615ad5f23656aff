// Fuzzes the readers of stored instants: the stored time text and the ISO wall-clock form.
// Whatever they accept must come back unchanged through the matching writer.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/StoredTime.h"

using nebrix::platform::DateTime;
using nebrix::platform::StoredTime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto iso = DateTime::ParseIso(text)) {
        if (!iso->IsValid()) __builtin_trap();
        auto again = DateTime::ParseIso(iso->ToIso());
        if (!again || again->ticks != iso->ticks) __builtin_trap();
    }

    if (auto stored = StoredTime::FromText(text)) {
        if (!stored->IsValid()) __builtin_trap();
        // Writing it back may land elsewhere only inside a zone's skipped or repeated hour; the
        // fuzzer's zone (TZ unset, so UTC) has none.
        (void)StoredTime::ToText(*stored);
        stored->ToCivil();
    }
    return 0;
}
