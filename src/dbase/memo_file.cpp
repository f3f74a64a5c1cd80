#include "dbase/memo_file.h"

#include "common/data_error.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace dbase {

namespace {

constexpr std::uint32_t kDBaseBlockSize = 512;
constexpr std::uint64_t kMaxMemoLength = 1u << 30; // refuse absurd lengths in damaged files
constexpr std::size_t kFirstRead = 16 * 1024;      // block header and data of most memos

std::uint32_t le32(std::string_view b, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint32_t be32(std::string_view b, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(b[at + i]);
    return value;
}

std::string le32Bytes(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<std::filesystem::path> MemoFile::find(const std::filesystem::path& tablePath) {
    const std::string stem = tablePath.stem().string();
    std::filesystem::path directory = tablePath.parent_path();
    if (directory.empty())
        directory = ".";
    std::error_code error;
    for (const char* extension : {".fpt", ".dbt"}) {
        std::filesystem::path exact = directory / (stem + extension);
        std::string upper = extension;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        for (const auto& candidate : {exact, directory / (stem + upper)})
            if (std::filesystem::is_regular_file(candidate, error))
                return candidate;
    }
    // Any other letter case, as files copied from Windows disks have.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = lower(it->path().filename().string());
        if (name == lower(stem) + ".fpt" || name == lower(stem) + ".dbt")
            return it->path();
    }
    return std::nullopt;
}

std::filesystem::path MemoFile::nameFor(const std::filesystem::path& tablePath) {
    const std::string extension = tablePath.extension().string();
    const bool upper =
        !extension.empty() && std::isupper(static_cast<unsigned char>(extension.back())) != 0;
    std::filesystem::path memo = tablePath;
    memo.replace_extension(upper ? ".DBT" : ".dbt");
    return memo;
}

MemoFile::MemoFile(PosixFile file, MemoFormat format, std::uint32_t blockSize)
    : file_(std::move(file)), format_(format), blockSize_(blockSize) {}

void MemoFile::fail(const std::string& what) const {
    throw DataError(file_.path().string() + ": " + what);
}

MemoFile MemoFile::open(const std::filesystem::path& path, std::uint8_t tableVersion,
                        bool writable) {
    PosixFile file(path, writable ? PosixFile::Mode::ReadWrite : PosixFile::Mode::ReadOnly);
    const std::string header = file.readAt(0, 32);
    const auto fail = [&](const std::string& what) -> DataError {
        return DataError(path.string() + ": " + what);
    };
    if (lower(path.extension().string()) == ".fpt") {
        if (header.size() < 8)
            throw fail("is too short for a FoxPro memo header");
        const std::uint32_t blockSize =
            static_cast<std::uint32_t>(static_cast<unsigned char>(header[6])) << 8 |
            static_cast<unsigned char>(header[7]);
        if (blockSize == 0)
            throw fail("memo block size is 0");
        return MemoFile(std::move(file), MemoFormat::FoxPro, blockSize);
    }
    if (tableVersion == 0x83)
        return MemoFile(std::move(file), MemoFormat::DBase3, kDBaseBlockSize);
    std::uint32_t blockSize = kDBaseBlockSize;
    if (header.size() >= 22) {
        const std::uint32_t stated =
            static_cast<unsigned char>(header[20]) | static_cast<unsigned char>(header[21]) << 8;
        if (stated >= 64)
            blockSize = stated;
    }
    return MemoFile(std::move(file), MemoFormat::DBase4, blockSize);
}

MemoFile MemoFile::create(const std::filesystem::path& path) {
    PosixFile file(path, PosixFile::Mode::CreateOrTruncate);
    std::string header(kDBaseBlockSize, '\0');
    const std::string nextFree = le32Bytes(1);
    std::copy(nextFree.begin(), nextFree.end(), header.begin());
    const std::string stem = path.stem().string().substr(0, 8);
    std::copy(stem.begin(), stem.end(), header.begin() + 8);
    header[18] = 0x02;
    header[19] = 0x01;
    header[20] = static_cast<char>(kDBaseBlockSize & 0xFF);
    header[21] = static_cast<char>(kDBaseBlockSize >> 8);
    file.writeAt(0, header);
    return MemoFile(std::move(file), MemoFormat::DBase4, kDBaseBlockSize);
}

std::string MemoFile::readUntilEndMarker(std::uint64_t offset) const {
    std::string data;
    constexpr std::size_t kChunk = 4096;
    while (data.size() < kMaxMemoLength) {
        const std::string chunk = file_.readAt(offset + data.size(), kChunk);
        const auto end = chunk.find('\x1A');
        if (end != std::string::npos)
            return data + chunk.substr(0, end);
        data += chunk;
        if (chunk.size() < kChunk)
            return data; // the memo runs to the end of the file
    }
    fail("memo at offset " + std::to_string(offset) + " has no end marker");
}

MemoFile::Head MemoFile::readHead(std::uint64_t block, std::size_t readSize) const {
    const std::uint64_t offset = block * blockSize_;
    if (block == 0 || offset / blockSize_ != block || offset >= file_.size())
        fail("memo block " + std::to_string(block) + " lies past the end of the memo file (" +
             std::to_string(file_.size()) + " bytes)");
    file_.readInto(offset, readSize, scratch_);
    const std::string& head = scratch_;
    const auto cutShort = [&]() {
        fail("memo block " + std::to_string(block) + " is cut short by the end of the file");
    };
    std::uint64_t length = 0;
    bool binary = false;
    if (format_ == MemoFormat::FoxPro) {
        if (head.size() < 8)
            cutShort();
        length = be32(head, 4);
        binary = be32(head, 0) != 1;
    } else {
        // dBASE: a block marked FF FF 08 00 states its length (dBASE IV); any other block runs
        // to 0x1A (dBASE III, and blocks dBASE IV files hold the older way). The mark decides,
        // not the table's version byte, so both kinds of block read alike under either version.
        if (head.compare(0, 4, std::string("\xFF\xFF\x08\x00", 4)) != 0)
            return {offset, std::nullopt, false};
        if (head.size() < 8)
            cutShort();
        const std::uint64_t stated = le32(head, 4);
        if (stated < 8)
            fail("memo in block " + std::to_string(block) + " has an invalid length " +
                 std::to_string(stated));
        length = stated - 8; // the stated length counts the block header
    }
    if (offset + 8 + length > file_.size())
        fail("memo in block " + std::to_string(block) + " (" + std::to_string(length) +
             " bytes) runs past the end of the memo file");
    return {offset, length, binary};
}

void MemoFile::check(std::uint64_t block) const {
    readHead(block, 8);
}

Memo MemoFile::read(std::uint64_t block) const {
    // One read brings the block header and, for most memos, all of the data.
    const Head memo = readHead(block, kFirstRead);
    if (!memo.length)
        return {readUntilEndMarker(memo.offset), false};
    std::string& head = scratch_;
    const std::uint64_t end = 8 + *memo.length;
    if (end > head.size()) {
        head +=
            file_.readAt(memo.offset + head.size(), static_cast<std::size_t>(end - head.size()));
        if (head.size() < end)
            fail("memo in block " + std::to_string(block) + " was cut short while reading");
    }
    return {head.substr(8, static_cast<std::size_t>(*memo.length)), memo.binary};
}

std::uint32_t MemoFile::append(std::string_view bytes) {
    if (format_ == MemoFormat::FoxPro)
        fail("writing FoxPro memo files is not supported");
    if (bytes.size() > kMaxMemoLength)
        fail("memo of " + std::to_string(bytes.size()) + " bytes is too large");
    std::string block;
    if (format_ == MemoFormat::DBase4) {
        block = std::string("\xFF\xFF\x08\x00", 4) +
                le32Bytes(static_cast<std::uint32_t>(bytes.size() + 8));
        block += bytes;
        block += "\x1F\x1F";
    } else {
        block = std::string(bytes) + "\x1A\x1A";
    }
    const std::uint64_t blocks = (block.size() + blockSize_ - 1) / blockSize_;
    block.resize(blocks * blockSize_, '\0');

    PosixFile::Lock lock(file_, 0, 4);
    const std::uint32_t nextFree = le32(file_.readAt(0, 4) + std::string(4, '\0'), 0);
    const std::uint64_t pastEnd = (file_.size() + blockSize_ - 1) / blockSize_;
    const std::uint64_t start = std::max<std::uint64_t>({nextFree, pastEnd, 1});
    if (start + blocks > 0xFFFFFFFFu)
        fail("memo file is full");
    file_.writeAt(start * blockSize_, block);
    file_.writeAt(0, le32Bytes(static_cast<std::uint32_t>(start + blocks)));
    return static_cast<std::uint32_t>(start);
}

} // namespace dbase
