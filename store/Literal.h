#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Windows-1251 string literals written in UTF-8 source, converted at compile time into the byte
// string the program holds. A character without a code fails to compile.
namespace store {
namespace literal_detail {

constexpr std::array<char16_t, 64> Cp1251Specials = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

consteval char encode(char32_t cp) {
    if (cp < 0x80)
        return static_cast<char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<char>(0xC0 + (cp - 0x0410));
    for (std::size_t i = 0; i < Cp1251Specials.size(); ++i) {
        if (Cp1251Specials[i] == cp)
            return static_cast<char>(0x80 + i);
    }
    throw "character without a Windows-1251 code";
}

}  // namespace literal_detail

template <std::size_t N>
struct Cp1251Literal {
    char data[N]{};
    std::size_t size = 0;

    consteval Cp1251Literal(const char (&utf8)[N]) {  // NOLINT: implicit by design
        std::size_t i = 0;
        while (i + 1 < N) {
            auto b = static_cast<unsigned char>(utf8[i]);
            char32_t cp = 0;
            int extra = 0;
            if (b < 0x80) {
                cp = b;
            } else if ((b & 0xE0) == 0xC0) {
                cp = b & 0x1F;
                extra = 1;
            } else if ((b & 0xF0) == 0xE0) {
                cp = b & 0x0F;
                extra = 2;
            } else {
                throw "unsupported UTF-8 sequence";
            }
            for (int k = 1; k <= extra; ++k) {
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            }
            i += extra + 1;
            data[size++] = literal_detail::encode(cp);
        }
    }
};

// "Имена"_cpv is a constexpr std::string_view, for named constants.
template <Cp1251Literal L>
constexpr std::string_view operator""_cpv() {
    return std::string_view(L.data, L.size);
}

// "Имена"_cp is a std::string, for building texts and for tests.
template <Cp1251Literal L>
std::string operator""_cp() {
    return std::string(L.data, L.size);
}

}  // namespace store
