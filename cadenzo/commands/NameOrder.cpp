/*
 * Orders names by ICU's collation for a locale, by default the one the environment names. before()
 * compares two names directly, while sort() makes one key per name and compares only keys. Copies
 * of an order share one collator, which is closed when the last of them goes.
 */
#include "NameOrder.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <vector>

struct NameOrder::Collator {
    UCollator* handle = nullptr;
    ~Collator()
    {
        if (handle)
            ucol_close(handle);
    }
};

namespace {

constexpr UChar32 kReplacement = 0xFFFD;

// "de_DE.UTF-8@euro" names the collation "de_DE"; C and POSIX have no language.
QByteArray icuLocaleId(QByteArray name)
{
    // Either part may be absent: "de_DE@euro" loses only its "@euro", and "C.UTF-8" is cut to "C",
    // which then gives root.
    for (char cut : {'.', '@'}) {
        const qsizetype at = name.indexOf(cut);
        if (at >= 0)
            name.truncate(at);
    }
    return name.isEmpty() || name == "C" || name == "POSIX" ? QByteArray("root") : name;
}

std::u16string toUtf16(QByteArrayView utf8)
{
    // UTF-16 never takes more units than UTF-8 takes bytes ("é" is 2 bytes but 1 unit), so this
    // size suffices and is cut to the real length below.
    std::u16string text(size_t(utf8.size()), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(text.data(), int32_t(text.size()), &length, utf8.data(),
                         int32_t(utf8.size()), kReplacement, nullptr, &status);
    text.resize(U_SUCCESS(status) ? size_t(length) : 0);
    return text;
}

std::string sortKey(const UCollator* collator, QByteArrayView name)
{
    const std::u16string text = toUtf16(name);
    // A first guess at the size: 10 units get 46 bytes. If ICU reports a longer key, the buffer
    // grows to that length and is filled a second time.
    std::string key(text.size() * 3 + 16, '\0');
    const auto fill = [&] {
        return ucol_getSortKey(collator, text.data(), int32_t(text.size()),
                               reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    };
    int32_t length = fill();
    if (size_t(length) > key.size()) {
        key.resize(size_t(length));
        length = fill();
    }
    key.resize(size_t(length));
    return key;
}

} // namespace

NameOrder::NameOrder()
    : NameOrder(environmentLocale())
{
}

NameOrder::NameOrder(const QByteArray& localeName)
    : m_collator(std::make_shared<Collator>())
{
    UErrorCode status = U_ZERO_ERROR;
    m_collator->handle = ucol_open(icuLocaleId(localeName).constData(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        m_collator->handle = ucol_open("root", &status);
    }
    // Secondary strength tells accents apart but not letter case.
    ucol_setStrength(m_collator->handle, UCOL_SECONDARY);
}

QByteArray NameOrder::environmentLocale()
{
    // The first variable with a value wins, and an empty one counts as unset.
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value;
    }
    return "C";
}

bool NameOrder::before(QByteArrayView a, QByteArrayView b) const
{
    UErrorCode status = U_ZERO_ERROR;
    return ucol_strcollUTF8(m_collator->handle, a.data(), int32_t(a.size()), b.data(),
                            int32_t(b.size()), &status) == UCOL_LESS;
}

drives::NameBefore NameOrder::nameBefore() const
{
    // The function holds its own copy of the order, and so a share of the collator: it may outlive
    // this object.
    return [order = *this](std::string_view a, std::string_view b) {
        return order.before(QByteArrayView(a.data(), qsizetype(a.size())),
                            QByteArrayView(b.data(), qsizetype(b.size())));
    };
}

void NameOrder::sort(QList<QByteArray>& names) const
{
    // One key per name, then byte comparisons only.
    std::vector<std::string> keys;
    keys.reserve(size_t(names.size()));
    for (const QByteArray& name : names)
        keys.push_back(sortKey(m_collator->handle, name));
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not names. Names with equal keys, such as "Song" and "song", keep the order
    // they came in.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[size_t(a)] < keys[size_t(b)]; });
    QList<QByteArray> sorted;
    sorted.reserve(names.size());
    // Each position occurs once in the order, so no name is moved from twice.
    for (qsizetype at : order)
        sorted.append(std::move(names[at]));
    names = std::move(sorted);
}

void sortByName(QList<QByteArray>& names)
{
    NameOrder().sort(names);
}
