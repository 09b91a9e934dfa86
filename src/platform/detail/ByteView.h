#pragma once
// A read-only view of hostile bytes. Every read says whether it was inside the view, so a parser
// can never step past the end, whatever offsets and lengths the bytes claim.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::detail {

class ByteView {
public:
    ByteView() = default;
    ByteView(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    explicit ByteView(const std::string& bytes)
        : m_data(reinterpret_cast<const std::uint8_t*>(bytes.data())), m_size(bytes.size())
    {
    }

    const std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // True when [offset, offset + length) lies inside the view (no overflow possible).
    bool contains(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= m_size && length <= m_size - offset;
    }

    bool u8(std::uint64_t offset, std::uint8_t& out) const
    {
        if (!contains(offset, 1))
            return false;
        out = m_data[offset];
        return true;
    }
    bool u16(std::uint64_t offset, std::uint16_t& out) const
    {
        if (!contains(offset, 2))
            return false;
        out = static_cast<std::uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
        return true;
    }
    bool u32(std::uint64_t offset, std::uint32_t& out) const
    {
        if (!contains(offset, 4))
            return false;
        out = static_cast<std::uint32_t>(m_data[offset]) | (static_cast<std::uint32_t>(m_data[offset + 1]) << 8) |
              (static_cast<std::uint32_t>(m_data[offset + 2]) << 16) |
              (static_cast<std::uint32_t>(m_data[offset + 3]) << 24);
        return true;
    }
    // 0 beyond the end: for walks that treat missing bytes as an end marker.
    std::uint16_t u16or0(std::uint64_t offset) const
    {
        std::uint16_t v = 0;
        return u16(offset, v) ? v : 0;
    }

    // The sub-view [offset, offset + length); empty when it does not fit.
    ByteView slice(std::uint64_t offset, std::uint64_t length) const
    {
        if (!contains(offset, length))
            return {};
        return ByteView(m_data + offset, static_cast<std::size_t>(length));
    }

    std::string toString() const { return std::string(reinterpret_cast<const char*>(m_data), m_size); }

private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

inline std::uint64_t AlignUp4(std::uint64_t offset) { return (offset + 3) & ~std::uint64_t(3); }

} // namespace platform::detail
