#include "core/collation_order.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <thread>

namespace {

struct CloseCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CloseCollator>;

// The collator QCollator makes for `locale` with its default options: the locale's rules,
// canonical equivalents normalised, letter case compared, digits and punctuation as
// characters. Null when ICU has no collation data at all.
Collator openCollator(const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = locale.bcp47Name().replace('-', '_').toLatin1();
    Collator collator(ucol_open(name.constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_DEFAULT_STRENGTH, &status);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    return U_SUCCESS(status) ? std::move(collator) : nullptr;
}

// A string's place in the sort: its key's first eight bytes as one number (big-endian, so
// that numbers order as the bytes do; a key ends in its only zero byte, and the zeros
// after it order a shorter key first), its whole key, and the string's index.
struct SortEntry {
    std::uint64_t head;
    const unsigned char* key;
    std::size_t index;
};

// A function object, not a function pointer, so that the sort inlines it.
struct Before {
    bool operator()(const SortEntry& a, const SortEntry& b) const {
        if (a.head != b.head)
            return a.head < b.head;
        const int order =
            std::strcmp(reinterpret_cast<const char*>(a.key), reinterpret_cast<const char*>(b.key));
        return order != 0 ? order < 0 : a.index < b.index;
    }
};

std::uint64_t keyHead(const unsigned char* key) {
    std::uint64_t head = 0;
    bool ended = false;
    for (int i = 0; i < 8; ++i) {
        ended = ended || key[i] == 0;
        head = (head << 8) | (ended ? 0u : key[i]);
    }
    return head;
}

// The sort keys of strings [first, last) in one buffer, and their entries in sorted order.
struct SortedPart {
    std::basic_string<unsigned char> keys;
    std::vector<SortEntry> entries;
};

void sortPart(const UCollator* collator, const std::vector<QStringView>& strings, std::size_t first,
              std::size_t last, SortedPart& part) {
    std::vector<std::size_t> starts;
    starts.reserve(last - first);
    for (std::size_t index = first; index < last; ++index) {
        const auto* text = reinterpret_cast<const UChar*>(strings[index].utf16());
        const auto length = static_cast<int32_t>(strings[index].size());
        const std::size_t start = part.keys.size();
        // A key is seldom longer than a few bytes per character; a longer one is asked again.
        std::size_t room = 16 + 4 * std::size_t(length);
        part.keys.resize(start + room);
        auto size = std::size_t(
            ucol_getSortKey(collator, text, length, &part.keys[start], static_cast<int32_t>(room)));
        if (size > room) {
            room = size;
            part.keys.resize(start + room);
            size = std::size_t(ucol_getSortKey(collator, text, length, &part.keys[start],
                                               static_cast<int32_t>(room)));
        }
        if (size == 0) { // not expected of ICU: such a string sorts first
            part.keys[start] = 0;
            size = 1;
        }
        part.keys.resize(start + size);
        starts.push_back(start);
    }
    // keyHead reads eight bytes from a key's start, past the end of the last one.
    part.keys.append(8, 0);
    part.entries.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const unsigned char* key = part.keys.data() + starts[i];
        part.entries.push_back({keyHead(key), key, first + i});
    }
    std::sort(part.entries.begin(), part.entries.end(), Before{});
}

// Below this many strings a second thread costs more than it saves.
constexpr std::size_t kStringsWorthAThread = 4096;

} // namespace

std::vector<std::size_t> collationOrder(const std::vector<QStringView>& strings,
                                        const QLocale& locale) {
    std::vector<std::size_t> order(strings.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const Collator collator = openCollator(locale);
    if (!collator) {
        std::stable_sort(order.begin(), order.end(), [&strings](std::size_t a, std::size_t b) {
            return strings[a].compare(strings[b]) < 0;
        });
        return order;
    }

    // A long list is keyed and sorted in two halves at once, each with a collator of its own
    // (a collator is not to be used by two threads), and the halves merged.
    UErrorCode status = U_ZERO_ERROR;
    const Collator second(strings.size() >= kStringsWorthAThread &&
                                  std::thread::hardware_concurrency() > 1
                              ? ucol_clone(collator.get(), &status)
                              : nullptr);
    SortedPart parts[2];
    if (second && U_SUCCESS(status)) {
        const std::size_t middle = strings.size() / 2;
        std::thread other(
            [&] { sortPart(second.get(), strings, middle, strings.size(), parts[1]); });
        sortPart(collator.get(), strings, 0, middle, parts[0]);
        other.join();
    } else {
        sortPart(collator.get(), strings, 0, strings.size(), parts[0]);
    }
    std::vector<SortEntry> entries(strings.size());
    std::merge(parts[0].entries.begin(), parts[0].entries.end(), parts[1].entries.begin(),
               parts[1].entries.end(), entries.begin(), Before{});
    for (std::size_t row = 0; row < entries.size(); ++row)
        order[row] = entries[row].index;
    return order;
}
