/*
 * Turns look requests and answers into bytes and back, and cuts a received byte stream into whole
 * messages. Each encode builds its bytes with a Writer, and the matching decode takes them apart
 * with a Reader, so both must keep the same field order and widths. framed adds the length that
 * takeMessage waits for; encode and decode work on the message without it.
 */
#include "filelook/LookMessages.h"

#include <cstring>

namespace filelook {
namespace {

constexpr std::size_t kLengthBytes = 4;

class Writer {
public:
    // Writes the low bytes first: number(300, 4) gives 2C 01 00 00.
    void number(std::uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            m_out += char((value >> (8 * i)) & 0xff);
    }
    void text(std::string_view bytes)
    {
        number(bytes.size(), 4);
        m_out += bytes;
    }
    // Takes 42 bytes: 1 for the kind, five fields of 8, and 1 for recent. Reader::stamp has to
    // follow the same order.
    void stamp(const StampLook& look)
    {
        const FolderStamp& stamp = look.stamp;
        number(std::uint8_t(stamp.kind), 1);
        number(stamp.device, 8);
        number(stamp.inode, 8);
        number(stamp.size, 8);
        number(std::uint64_t(stamp.changed), 8);
        number(std::uint64_t(stamp.modified), 8);
        number(look.recent, 1);
    }
    std::string take() { return std::move(m_out); }

private:
    std::string m_out;
};

// Reads what a Writer wrote; any read past the end makes it bad for good.
class Reader {
public:
    explicit Reader(std::string_view bytes)
        : m_in(bytes)
    {
    }
    std::uint64_t number(int bytes)
    {
        if (m_in.size() < std::size_t(bytes)) {
            m_bad = true;
            // Emptying the input makes later reads fail too, so a decode can read on and ask good
            // once at the end.
            m_in = {};
            return 0;
        }
        std::uint64_t value = 0;
        // The cast to uint8_t comes first, since a negative char would otherwise spread its sign
        // over the higher bytes.
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(std::uint8_t(m_in[i])) << (8 * i);
        m_in.remove_prefix(bytes);
        return value;
    }
    std::string text()
    {
        const std::uint64_t size = number(4);
        if (size > m_in.size()) {
            m_bad = true;
            m_in = {};
            return {};
        }
        std::string bytes(m_in.substr(0, size));
        m_in.remove_prefix(size);
        return bytes;
    }
    StampLook stamp()
    {
        StampLook look;
        const std::uint64_t kind = number(1);
        m_bad = m_bad || kind > std::uint8_t(FolderStamp::Kind::Folder);
        look.stamp.kind = FolderStamp::Kind(kind);
        look.stamp.device = number(8);
        look.stamp.inode = number(8);
        look.stamp.size = number(8);
        look.stamp.changed = std::int64_t(number(8));
        look.stamp.modified = std::int64_t(number(8));
        look.recent = number(1) != 0;
        return look;
    }
    // At most what is left: a count read from the bytes never reserves more.
    std::size_t count(std::size_t eachAtLeast)
    {
        const std::uint64_t n = number(4);
        // Dividing avoids the overflow that multiplying a huge count could cause. With 12 bytes
        // left and 5 per item, a count of 2 passes and 3 does not.
        if (n > m_in.size() / eachAtLeast) {
            m_bad = true;
            return 0;
        }
        return std::size_t(n);
    }
    // Bytes left over count as a failure too, so a message must be used up exactly.
    bool good() const { return !m_bad && m_in.empty(); }

private:
    std::string_view m_in;
    bool m_bad = false;
};

} // namespace

std::string framed(const std::string& message)
{
    Writer writer;
    writer.number(message.size(), kLengthBytes);
    return writer.take() + message;
}

std::optional<std::string> takeMessage(std::string& received)
{
    if (received.size() < kLengthBytes)
        return std::nullopt;
    Reader reader(std::string_view(received).substr(0, kLengthBytes));
    const std::uint64_t size = reader.number(kLengthBytes);
    // With 11 bytes received of a 10 byte message, 11 - 4 = 7 is too few, and received stays
    // untouched until more arrives. A length of zero yields an empty message, not nullopt.
    if (received.size() - kLengthBytes < size)
        return std::nullopt;
    std::string message = received.substr(kLengthBytes, size);
    received.erase(0, kLengthBytes + size);
    return message;
}

std::string encode(const LookRequest& request)
{
    Writer writer;
    writer.number(std::uint8_t(request.mode), 1);
    writer.text(request.folder);
    writer.stamp({request.known, false});
    writer.number(request.names.size(), 4);
    for (std::size_t i = 0; i < request.names.size(); ++i) {
        writer.text(request.names[i]);
        // A name without a flag of its own is sent with 0.
        writer.number(i < request.flags.size() ? request.flags[i] : 0, 1);
    }
    return writer.take();
}

std::string encode(const LookAnswer& answer)
{
    Writer writer;
    writer.number(answer.stamped, 1);
    writer.stamp(answer.folder);
    writer.text(
        std::string_view(reinterpret_cast<const char*>(answer.names.data()), answer.names.size()));
    return writer.take();
}

bool decode(std::string_view bytes, LookRequest& request)
{
    Reader reader(bytes);
    const std::uint64_t mode = reader.number(1);
    request.mode = LookMode(mode);
    request.folder = reader.text();
    request.known = reader.stamp().stamp;
    // A name takes at least 5 bytes: 4 for its length and 1 for its flags.
    const std::size_t count = reader.count(5);
    request.names.clear();
    request.flags.clear();
    for (std::size_t i = 0; i < count; ++i) {
        request.names.push_back(reader.text());
        request.flags.push_back(std::uint8_t(reader.number(1)));
    }
    // The mode is checked only here, after request has been overwritten, so its contents mean
    // nothing when this returns false.
    return reader.good() && mode <= std::uint8_t(LookMode::NewOnly);
}

bool decode(std::string_view bytes, LookAnswer& answer)
{
    Reader reader(bytes);
    answer.stamped = reader.number(1) != 0;
    answer.folder = reader.stamp();
    const std::string names = reader.text();
    answer.names.assign(names.begin(), names.end());
    return reader.good();
}

} // namespace filelook
