#include "article/Numerology.h"

#include <vector>

#include "store/Text.h"

namespace article {
namespace {

long long digitSum(long long n) {
    long long sum = 0;
    for (; n > 0; n /= 10)
        sum += n % 10;
    return sum;
}

// The steps of the reduction: the first one is always taken, further ones while above 9.
std::vector<long long> reductionSteps(long long total) {
    std::vector<long long> steps{digitSum(total)};
    while (steps.back() > 9)
        steps.push_back(digitSum(steps.back()));
    return steps;
}

}  // namespace

int cyrillicValue(char c) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0xC0 && b <= 0xC5)
        return b - 0xC0 + 1;  // А..Е
    if (b == 0xA8)
        return 7;  // Ё
    if (b >= 0xC6 && b <= 0xDF)
        return b - 0xC6 + 8;  // Ж..Я
    return 0;
}

bool isVowel(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0xC0:
        case 0xC5:
        case 0xA8:
        case 0xC8:
        case 0xCE:
        case 0xD3:
        case 0xDD:
        case 0xDE:
        case 0xDF:
            return true;
        default:
            return false;
    }
}

RootReading TheosophicalRoot(std::string_view word) {
    long long whole = 0;
    long long vowels = 0;
    long long consonants = 0;
    for (char raw : word) {
        char c = store::toUpper(raw);
        if (int v = cyrillicValue(c); v > 0) {
            whole += v;
            (isVowel(c) ? vowels : consonants) += v;
        } else if (c >= 'A' && c <= 'Z') {
            whole += c - 'A' + 1;
        } else if (c >= '0' && c <= '9') {
            whole += c - '0';
        }
    }
    auto steps = reductionSteps(whole);
    std::string chain = "<b>" + std::to_string(whole);
    for (long long s : steps)
        chain += "=" + std::to_string(s);
    chain += "</b>";
    return RootReading{{std::to_string(steps.back()), chain,
                        std::to_string(reductionSteps(vowels).back()),
                        std::to_string(reductionSteps(consonants).back())}};
}

bool searchRootMatches(std::string_view word, long long number) {
    long long total = 0;
    for (char c : word)
        total += cyrillicValue(c);
    if (number == total)
        return true;
    for (long long s : reductionSteps(total)) {
        if (s == number)
            return true;
    }
    return false;
}

}  // namespace article
