#pragma once
// Texts kept enciphered in the program (product title, addresses): enciphered at compile time, so
// that only the enciphered bytes are in the binary, and deciphered when asked for.
//
//     constexpr auto kSite = ZuEncipher("https://example.org");
//     QString site = ZuDecipher(kSite);
#include <QString>

#include <array>
#include <cstddef>

template <std::size_t N>
using TZuCipherText = std::array<unsigned char, N - 1>;

namespace zu_cipher_detail {
constexpr unsigned char Key(std::size_t i) { return static_cast<unsigned char>(0xA7 + 61 * i + (i >> 3)); }
}  // namespace zu_cipher_detail

// ASCII text only: every other part of the system gets its texts from the localisation table.
template <std::size_t N>
consteval TZuCipherText<N> ZuEncipher(const char (&Text)[N])
{
    TZuCipherText<N> out{};
    for (std::size_t i = 0; i + 1 < N; ++i)
        out[i] = static_cast<unsigned char>(static_cast<unsigned char>(Text[i]) ^ zu_cipher_detail::Key(i));
    return out;
}

template <std::size_t N>
QString ZuDecipher(const std::array<unsigned char, N>& Cipher)
{
    QString text;
    text.reserve(static_cast<qsizetype>(N));
    for (std::size_t i = 0; i < N; ++i)
        text += QLatin1Char(static_cast<char>(Cipher[i] ^ zu_cipher_detail::Key(i)));
    return text;
}
