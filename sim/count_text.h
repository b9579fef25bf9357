#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace zavav {

// A result text of fixed capacity, so that the dialog's results need no allocation.
// The longest text a run writes is eight counts of up to four digits.
class CountText {
  public:
    static constexpr std::size_t kCapacity = 63;

    CountText() = default;
    explicit CountText(std::string_view text) { Assign(text); }

    void Assign(std::string_view text) {
        m_length = text.size() < kCapacity ? text.size() : kCapacity;
        if (m_length != 0) {  // an empty view may carry no pointer at all
            std::memcpy(m_text, text.data(), m_length);
        }
        m_text[m_length] = '\0';
    }
    void Clear() { Assign({}); }
    const char* c_str() const { return m_text; }
    std::string_view View() const { return {m_text, m_length}; }
    bool Empty() const { return m_length == 0; }
    friend bool operator==(const CountText& a, const CountText& b) { return a.View() == b.View(); }

  private:
    char m_text[kCapacity + 1] = {};
    std::size_t m_length = 0;
};

}  // namespace zavav
