#include "database_page.h"

#include "coursedb/jet_format.h"
#include "coursedb/rc4.h"
#include "little_endian.h"

#include <cmath>
#include <cstring>

namespace jet4 {
namespace {
namespace jet = coursedb::jet;
constexpr std::uint16_t kCodePage = 1252;
constexpr std::uint32_t kGeneralSortOrder = 0x0409;
} // namespace

void writeDatabasePage(std::uint8_t* page) {
    page[0] = jet::kDefinitionPageType;
    page[1] = 0x01;
    std::memcpy(page + jet::kSignatureOffset, jet::kSignature, sizeof jet::kSignature);
    put32(page + jet::kVersionOffset, jet::kJet4Version);
    put16(page + jet::kCodePageOffset, kCodePage);
    put32(page + jet::kDatabaseKeyOffset, 0);
    const auto passwordMask = static_cast<std::uint32_t>(std::floor(kCreationDate));
    for (std::size_t at = jet::kPasswordOffset; at < jet::kPasswordOffset + jet::kPasswordLength;
         at += 4)
        put32(page + at, passwordMask);
    put32(page + jet::kSortOrderOffset, kGeneralSortOrder);
    putDouble(page + jet::kCreationDateOffset, kCreationDate);
    coursedb::rc4(jet::kScrambleKey,
                  std::span(page + jet::kScrambledOffset, jet::kJet4ScrambledLength));
}

} // namespace jet4
