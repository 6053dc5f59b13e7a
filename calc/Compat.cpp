#include "calc/Compat.h"

#include <array>
#include <cmath>

#include "article/Numerology.h"
#include "store/Literal.h"
#include "store/Text.h"

namespace calc {
namespace {

using store::operator""_cpv;
using store::operator""_cp;

constexpr std::string_view CompatibilityVowels = "АЕЁИОУЭЮЯAEIOU"_cpv;
constexpr std::array<std::string_view, 3> DigitGroups = {"147", "258", "369"};

bool contains(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

// Adds one root pair's share to the bonus: 0.30 for equal digits, otherwise 0.15 for two odd
// digits and a further 0.15 for a shared group. Each share is added to the running bonus on its
// own, never summed first: the order of the double additions decides where an exact half falls.
void addPairBonus(double& bonus, char a, char b) {
    if (a == b) {
        bonus += 0.30;
        return;
    }
    if (contains("13579", a) && contains("13579", b))
        bonus += 0.15;
    for (auto group : DigitGroups) {
        if (contains(group, a)) {
            if (contains(group, b))
                bonus += 0.15;
            break;
        }
    }
}

}  // namespace

std::optional<int> compatibilityPercent(std::string_view firstText, std::string_view secondText) {
    if (store::isBlank(firstText) || store::isBlank(secondText))
        return std::nullopt;
    const std::string a = store::upper(firstText);
    const std::string b = store::upper(secondText);
    int matched = 0;
    int total = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!contains(CompatibilityVowels, a[i]))
            continue;
        ++total;
        if (b.find(std::string_view(a).substr(0, i + 1)) != std::string::npos)
            ++matched;
    }
    for (char c : a) {
        ++total;
        if (b.find(c) != std::string::npos)
            ++matched;
    }
    const double ratio = static_cast<double>(matched) / total;
    auto ra = article::TheosophicalRoot(a);
    auto rb = article::TheosophicalRoot(b);
    double bonus = 0;
    for (int k : {article::WholeRoot, article::VowelRoot, article::ConsonantRoot}) {
        addPairBonus(bonus, ra.texts[static_cast<size_t>(k)][0],
                     rb.texts[static_cast<size_t>(k)][0]);
    }
    double r = ratio + bonus;
    if (r > 1.0)
        r = 0.95;
    if (r < 0.05)
        r = 0.05;
    if (store::trim(a) == store::trim(b))
        r = 1.0;
    return static_cast<int>(std::nearbyint(r * 100.0));
}

std::string compatibilityCaption(int percent) {
    return "НА "_cp + std::to_string(percent) + "%";
}

}  // namespace calc
