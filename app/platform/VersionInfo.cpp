#include "platform/VersionInfo.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <optional>

namespace {

// Sections larger than this are not the ones we look for; it bounds what a damaged file can
// make us read.
constexpr qint64 kMaxSectionBytes = qint64{1} << 20;

// Reads bytes [offset, offset + size) of the file, or nothing when they are not all inside it.
std::optional<QByteArray> ReadRange(QFile& file, uint64_t offset, uint64_t size) {
    const uint64_t fileSize = uint64_t(file.size());
    if (size > uint64_t(kMaxSectionBytes) || size > fileSize || offset > fileSize - size)
        return std::nullopt;
    if (!file.seek(qint64(offset))) return std::nullopt;
    QByteArray bytes = file.read(qint64(size));
    if (bytes.size() != qint64(size)) return std::nullopt;
    return bytes;
}

// Unsigned field of width bytes at offset in bytes, in the file's byte order; 0 past the end.
uint64_t Field(const QByteArray& bytes, qsizetype offset, int width, bool bigEndian) {
    if (offset < 0 || offset > bytes.size() - width) return 0;
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        const int at = bigEndian ? i : width - 1 - i;
        value = (value << 8) | uint8_t(bytes[offset + at]);
    }
    return value;
}

// Where the fields of the ELF header and of a section header are, for 32- or 64-bit files.
struct ElfLayout {
    int addressBytes;
    qsizetype sectionTableOffset, sectionEntrySize, sectionCount, namesIndex;
    qsizetype sectionOffset, sectionSize;
};
constexpr ElfLayout kElf32{4, 0x20, 0x2E, 0x30, 0x32, 0x10, 0x14};
constexpr ElfLayout kElf64{8, 0x28, 0x3A, 0x3C, 0x3E, 0x18, 0x20};
constexpr uint64_t kNoBitsSection = 8;  // sh_type of a section without file contents

struct Section {
    uint32_t name;
    uint32_t type;
    uint64_t offset;
    uint64_t size;
};

class ElfReader {
public:
    explicit ElfReader(QFile& file) : file(file) {}

    // The contents of the section called name, or nothing.
    std::optional<QByteArray> SectionContents(const char* name) {
        if (!ReadHeader()) return std::nullopt;
        const std::optional<QByteArray> table =
            ReadRange(file, tableOffset, sectionCount * entrySize);
        if (!table) return std::nullopt;
        const std::optional<QByteArray> nameTable = Contents(SectionAt(*table, namesIndex));
        if (!nameTable) return std::nullopt;
        for (uint64_t i = 0; i < sectionCount; ++i) {
            const Section section = SectionAt(*table, i);
            if (NameAt(*nameTable, section.name) == name) return Contents(section);
        }
        return std::nullopt;
    }

private:
    bool ReadHeader() {
        const std::optional<QByteArray> header = ReadRange(file, 0, 64);
        if (!header || !header->startsWith("\x7F"
                                           "ELF"))
            return false;
        const char elfClass = header->at(4), byteOrder = header->at(5);
        if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2)) return false;
        layout = elfClass == 1 ? &kElf32 : &kElf64;
        bigEndian = byteOrder == 2;
        const auto field = [&](qsizetype offset, int width) {
            return Field(*header, offset, width, bigEndian);
        };
        tableOffset = field(layout->sectionTableOffset, layout->addressBytes);
        entrySize = field(layout->sectionEntrySize, 2);
        sectionCount = field(layout->sectionCount, 2);
        namesIndex = field(layout->namesIndex, 2);
        return entrySize >= uint64_t(layout->sectionSize + layout->addressBytes) &&
               namesIndex < sectionCount;
    }

    // Entry index of the section table; ReadHeader made sure every entry is whole.
    Section SectionAt(const QByteArray& table, uint64_t index) const {
        const qsizetype at = qsizetype(index * entrySize);
        const int width = layout->addressBytes;
        return Section{uint32_t(Field(table, at, 4, bigEndian)),
                       uint32_t(Field(table, at + 4, 4, bigEndian)),
                       Field(table, at + layout->sectionOffset, width, bigEndian),
                       Field(table, at + layout->sectionSize, width, bigEndian)};
    }

    std::optional<QByteArray> Contents(const Section& section) {
        if (section.type == kNoBitsSection) return std::nullopt;
        return ReadRange(file, section.offset, section.size);
    }

    // The zero-terminated name at offset in the name table; empty when it is not all inside.
    static QByteArray NameAt(const QByteArray& table, uint32_t offset) {
        if (offset >= uint64_t(table.size())) return {};
        const qsizetype end = table.indexOf('\0', qsizetype(offset));
        return end < 0 ? QByteArray() : table.mid(qsizetype(offset), end - qsizetype(offset));
    }

    QFile& file;
    const ElfLayout* layout = nullptr;
    bool bigEndian = false;
    uint64_t tableOffset = 0, entrySize = 0, sectionCount = 0, namesIndex = 0;
};

// number as exactly 4 upper-case hexadecimal digits.
QString Hex4(uint64_t number) {
    return QString::number(number, 16).toUpper().rightJustified(4, u'0');
}

// The value of the record whose key is path, or nothing.
std::optional<QByteArray> QueryValue(const QByteArray& block, const QByteArray& path) {
    qsizetype at = 0;
    const auto takeField = [&]() -> std::optional<QByteArray> {
        if (at > block.size() - 2) return std::nullopt;
        const qsizetype length = qsizetype(Field(block, at, 2, false));
        if (length > block.size() - at - 2) return std::nullopt;
        const QByteArray field = block.mid(at + 2, length);
        at += 2 + length;
        return field;
    };
    while (true) {
        const std::optional<QByteArray> key = takeField();
        if (!key || key->isEmpty()) return std::nullopt;
        const std::optional<QByteArray> value = takeField();
        if (!value) return std::nullopt;
        if (*key == path) return value;
    }
}

}  // namespace

QString ReadVersionString(const QString& programPath, const QString& key) {
    QFile file(programPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::optional<QByteArray> block = ElfReader(file).SectionContents(ZEB_VERSION_SECTION);
    if (!block) return {};
    const std::optional<QByteArray> translation = QueryValue(*block, "\\VarFileInfo\\Translation");
    if (!translation || translation->size() < 4) return {};
    const uint64_t language = Field(*translation, 0, 2, false);
    const uint64_t codePage = Field(*translation, 2, 2, false);
    const QString subBlock = "\\StringFileInfo\\" + Hex4(language) + Hex4(codePage) + "\\" + key;
    const std::optional<QByteArray> value = QueryValue(*block, subBlock.toUtf8());
    return value ? QString::fromUtf8(*value) : QString();
}
