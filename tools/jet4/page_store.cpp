#include "page_store.h"

#include "common/data_error.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace jet4 {

std::uint32_t PageStore::allocate() {
    const auto number = pageCount();
    bytes_.resize(bytes_.size() + kPageSize);
    return number;
}

std::uint8_t* PageStore::page(std::uint32_t number) {
    return bytes_.data() + number * kPageSize;
}

std::uint32_t PageStore::pageCount() const {
    return static_cast<std::uint32_t>(bytes_.size() / kPageSize);
}

void PageStore::saveAs(const std::filesystem::path& file) const {
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes_.data()),
                  static_cast<std::streamsize>(bytes_.size()));
        out.close();
        if (!out) {
            const std::string reason = std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw DataError(file.string() + ": cannot write the database: " + reason);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw DataError(file.string() + ": cannot write the database: " + error.message());
    }
}

} // namespace jet4
