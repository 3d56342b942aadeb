#include "text/NameKeys.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

namespace {

constexpr char32_t kRanked = 0x180; // ASCII, Latin-1 and Latin Extended-A
constexpr uchar kUnranked = 0xFF;   // judged by the collator alone

using CollatorHandle = std::unique_ptr<UCollator, decltype(&ucol_close)>;

// The collation elements the collator gives one character alone.
std::vector<int32_t> elementsOf(const UCollator* collator, char32_t c)
{
    const UChar text = UChar(c);
    UErrorCode status = U_ZERO_ERROR;
    UCollationElements* elements = ucol_openElements(collator, &text, 1, &status);
    std::vector<int32_t> found;
    for (int32_t element = 0; U_SUCCESS(status);) {
        element = ucol_next(elements, &status);
        if (element == UCOL_NULLORDER)
            break;
        if (element != 0)
            found.push_back(element);
    }
    ucol_closeElements(elements);
    return found;
}

// How the untailored order weighs the characters below U+017F. A character is
// ranked when it has at most one base weight and no joined sequence (such as
// "l" with a middle dot) holds it beside another ranked character: then a run
// of ranked characters weighs what its characters weigh one by one, except
// perhaps its last, which may join what follows.
class LatinWeights {
public:
    // None when the collation data has more base weights here than a byte holds.
    static const LatinWeights* untailored();

    uchar rank(char32_t c) const { return m_rank[c]; }
    bool plain(char32_t c) const { return m_plain[c]; }

private:
    static std::optional<LatinWeights> weigh();
    bool leaveJoinedToTheCollator(const UCollator* root);

    std::array<uchar, kRanked> m_rank{}; // 0 for no base weight
    std::array<bool, kRanked> m_plain{}; // one base weight with the common accent weight, or none
};

const LatinWeights* LatinWeights::untailored()
{
    static const std::optional<LatinWeights> weights = weigh();
    return weights ? &*weights : nullptr;
}

std::optional<LatinWeights> LatinWeights::weigh()
{
    UErrorCode status = U_ZERO_ERROR;
    const CollatorHandle root(ucol_open("root", &status), &ucol_close);
    if (U_FAILURE(status))
        return std::nullopt;
    ucol_setStrength(root.get(), UCOL_SECONDARY);
    const int32_t common = ucol_secondaryOrder(elementsOf(root.get(), 'a').at(0));
    LatinWeights weights;
    std::vector<std::pair<int32_t, char32_t>> bases;
    for (char32_t c = 0; c < kRanked; ++c) {
        const std::vector<int32_t> elements = elementsOf(root.get(), c);
        std::vector<int32_t> primaries;
        for (int32_t element : elements) {
            if (ucol_primaryOrder(element) != 0)
                primaries.push_back(ucol_primaryOrder(element));
        }
        if (primaries.size() > 1) {
            weights.m_rank[c] = kUnranked;
            continue;
        }
        weights.m_plain[c] = elements.empty() || (elements.size() == 1 && primaries.size() == 1 &&
                                                  ucol_secondaryOrder(elements[0]) == common);
        if (!primaries.empty())
            bases.emplace_back(primaries[0], c);
    }
    std::sort(bases.begin(), bases.end());
    int rank = 0;
    for (size_t i = 0; i < bases.size(); ++i) {
        if (i == 0 || bases[i].first != bases[i - 1].first)
            ++rank;
        if (rank >= kUnranked)
            return std::nullopt;
        weights.m_rank[bases[i].second] = uchar(rank);
    }
    if (!weights.leaveJoinedToTheCollator(root.get()))
        return std::nullopt;
    return weights;
}

bool LatinWeights::leaveJoinedToTheCollator(const UCollator* root)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<USet, decltype(&uset_close)> joined(uset_openEmpty(), &uset_close);
    ucol_getContractionsAndExpansions(root, joined.get(), nullptr, true, &status);
    for (int32_t i = 0; i < uset_getItemCount(joined.get()); ++i) {
        std::array<UChar, 64> text{};
        UChar32 first = 0, last = 0;
        UErrorCode itemStatus = U_ZERO_ERROR;
        const int32_t length = uset_getItem(joined.get(), i, &first, &last, text.data(),
                                            int32_t(text.size()), &itemStatus);
        if (U_FAILURE(itemStatus))
            return false;
        // The first ranked character of a joined sequence may stay ranked: it is
        // the last of its run, which no key holds, when the rest follows it.
        bool seen = false;
        for (int32_t k = 0; k < length; ++k) {
            const char32_t c = text[size_t(k)];
            if (c >= kRanked || m_rank[c] == kUnranked)
                continue;
            if (seen)
                m_rank[c] = kUnranked;
            seen = true;
        }
    }
    return U_SUCCESS(status);
}

// The character that starts at `p`, if it is below U+017F and well formed; its
// byte count in `size`.
std::optional<char32_t> latinAt(const char* p, const char* end, int& size)
{
    const uchar lead = uchar(*p);
    size = 1;
    if (lead < 0x80)
        return lead;
    if (lead < 0xC2 || lead > 0xC5 || end - p < 2 || (uchar(p[1]) & 0xC0) != 0x80)
        return std::nullopt;
    size = 2;
    return char32_t((lead & 0x1F) << 6 | (uchar(p[1]) & 0x3F));
}

} // namespace

NameKeys::NameKeys(const UCollator* collator, const QList<QByteArray>& names)
{
    int32_t rulesLength = 0;
    ucol_getRules(collator, &rulesLength);
    const LatinWeights* weights = rulesLength == 0 ? LatinWeights::untailored() : nullptr;
    entries.reserve(size_t(names.size()));
    qsizetype nameBytes = 0;
    for (const QByteArray& name : names)
        nameBytes += weights ? name.size() : 0;
    // A key is never longer than its name: room is made first, the rest cut off.
    m_keys.resize(nameBytes);
    char* out = m_keys.data();
    for (qsizetype i = 0; i < names.size(); ++i) {
        Entry entry{i, out - m_keys.constData(), 0, 0, weights != nullptr, weights != nullptr};
        const char* p = names[i].constData();
        const char* const end = p + (weights ? names[i].size() : 0);
        char* beforeLast = out;
        while (p < end) {
            int size = 0;
            const std::optional<char32_t> c = latinAt(p, end, size);
            if (!c || weights->rank(*c) == kUnranked) {
                out = beforeLast;
                entry.whole = entry.plain = false;
                break;
            }
            beforeLast = out;
            *out = char(weights->rank(*c));
            out += *out != 0;
            entry.plain = entry.plain && weights->plain(*c);
            p += size;
        }
        entry.keySize = out - m_keys.constData() - entry.keyStart;
        entries.push_back(entry);
    }
    m_keys.truncate(out - m_keys.constData());
    dropSharedStart();
}

// Paths share their folders; the bytes every key starts with need no comparing.
void NameKeys::dropSharedStart()
{
    if (entries.empty())
        return;
    const char* const keys = m_keys.constData();
    const char* const first = keys + entries.front().keyStart;
    qsizetype shared = entries.front().keySize;
    for (const Entry& entry : entries) {
        const char* const from = keys + entry.keyStart;
        shared = std::mismatch(from, from + std::min(shared, entry.keySize), first).first - from;
    }
    for (Entry& entry : entries) {
        entry.keyStart += shared;
        entry.keySize -= shared;
        for (qsizetype i = 0; i < 8; ++i)
            entry.head =
                entry.head << 8 | (i < entry.keySize ? uchar(keys[entry.keyStart + i]) : 0);
    }
}

std::optional<bool> NameKeys::before(const Entry& a, const Entry& b) const
{
    const qsizetype common = std::min(a.keySize, b.keySize);
    if (a.head != b.head) {
        if (std::countl_zero(a.head ^ b.head) / 8 < common)
            return a.head < b.head;
    } else if (common > 8) {
        const int byBytes = std::memcmp(m_keys.constData() + a.keyStart + 8,
                                        m_keys.constData() + b.keyStart + 8, size_t(common - 8));
        if (byBytes != 0)
            return byBytes < 0;
    }
    // One key is the start of the other: a whole name that ends there sorts first.
    if (a.keySize != b.keySize) {
        const Entry& shorter = a.keySize < b.keySize ? a : b;
        return shorter.whole ? std::optional(&shorter == &a) : std::nullopt;
    }
    // The same base weights: only accents can still tell the names apart.
    return a.plain && b.plain ? std::optional(false) : std::nullopt;
}
