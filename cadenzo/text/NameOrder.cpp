/*
 * Orders names by an ICU collator opened once for a locale and shared by all copies of the object.
 * Single comparisons go straight to the collator. A sort first builds byte keys for the whole list
 * and asks the collator only for pairs the keys leave open, so both ways must agree on the order.
 */
#include "text/NameOrder.h"

#include "text/NameKeys.h"

#include <algorithm>
#include <unicode/ucol.h>

struct NameOrder::Collator {
    UCollator* handle = nullptr;
    ~Collator()
    {
        if (handle)
            ucol_close(handle);
    }
};

namespace {

// "de_DE.UTF-8@euro" names the collation "de_DE"; C and POSIX have no language.
QByteArray icuLocaleId(QByteArray name)
{
    // Cut before the comparison below, so "C.UTF-8" also ends up as "root".
    for (char cut : {'.', '@'}) {
        const qsizetype at = name.indexOf(cut);
        if (at >= 0)
            name.truncate(at);
    }
    return name.isEmpty() || name == "C" || name == "POSIX" ? QByteArray("root") : name;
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
        // ICU calls return at once when handed a failed status, so it is cleared before the second
        // try.
        status = U_ZERO_ERROR;
        m_collator->handle = ucol_open("root", &status);
    }
    // Secondary strength tells accents apart but not letter case.
    ucol_setStrength(m_collator->handle, UCOL_SECONDARY);
}

QByteArray NameOrder::environmentLocale()
{
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        // A variable set to an empty value counts as unset, and the next one is asked.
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
    // The function holds a copy of this object and with it a share of the collator, so it may
    // outlive the order it came from.
    return [order = *this](std::string_view a, std::string_view b) {
        return order.before(QByteArrayView(a.data(), qsizetype(a.size())),
                            QByteArrayView(b.data(), qsizetype(b.size())));
    };
}

QList<int> NameOrder::sortedOrder(const QList<QByteArray>& names) const
{
    NameKeys keys(m_collator->handle, names);
    // Names that compare equal keep their order.
    std::stable_sort(keys.entries.begin(), keys.entries.end(),
                     [&](const NameKeys::Entry& a, const NameKeys::Entry& b) {
                         // An empty result means undecided, not "equal"; a false one is a decision
                         // and keeps the collator out.
                         const std::optional<bool> byKeys = keys.before(a, b);
                         return byKeys ? *byKeys : before(names[a.name], names[b.name]);
                     });
    QList<int> order;
    order.reserve(names.size());
    for (const NameKeys::Entry& entry : keys.entries)
        order.append(int(entry.name));
    return order;
}

void NameOrder::sort(QList<QByteArray>& names) const
{
    const QList<int> order = sortedOrder(names);
    QList<QByteArray> sorted;
    sorted.reserve(names.size());
    // Each position occurs once, so no name is moved from twice; the comparisons that read the
    // names are over by now.
    for (const int position : order)
        sorted.append(std::move(names[position]));
    names = std::move(sorted);
}
