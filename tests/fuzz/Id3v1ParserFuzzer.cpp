/*
 * Runs arbitrary bytes through the ID3v1 parser and checks that a tag is found exactly when the
 * last kId3v1Size bytes exist and start with "TAG". For a found tag, every text field must have
 * its fixed width and the genre must be the input's final byte.
 */
#include "FuzzCheck.h"
#include "files/GenreTable.h"
#include "files/Id3v1Tag.h"

#include <cstddef>
#include <cstdint>

namespace {

void checkFieldText(const QByteArray& field, qsizetype size)
{
    FUZZ_CHECK(field.size() == size);
    const QByteArray text = Id3v1FieldText(field);
    FUZZ_CHECK(field.startsWith(text));
    FUZZ_CHECK(!text.contains('\0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const auto tag = parseId3v1(bytes);
    FUZZ_CHECK(tag.has_value() ==
               (bytes.size() >= kId3v1Size && bytes.last(kId3v1Size).startsWith("TAG")));
    const QByteArray text = Id3v1FieldText(bytes);
    FUZZ_CHECK(bytes.startsWith(text) && !text.contains('\0'));
    if (!tag)
        return 0;
    checkFieldText(tag->title, 30);
    checkFieldText(tag->artist, 30);
    checkFieldText(tag->album, 30);
    checkFieldText(tag->year, 4);
    checkFieldText(tag->comment, 30);
    // Without the cast, a last byte of 0xFF would compare as -1 where char is signed, not as 255.
    FUZZ_CHECK(tag->genre == static_cast<quint8>(bytes.back()));
    FUZZ_CHECK(GenreTable::name(tag->genre).has_value() == (tag->genre < GenreTable::kSize));
    return 0;
}
