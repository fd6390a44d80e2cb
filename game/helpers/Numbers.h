#pragma once
// Rounding, version comparison and random draws shared by the screens.
#include <cstdint>
#include <string_view>

namespace MyUtils {

// x rounded to n decimals; an exact half goes to the even neighbour.
float Round(float x, int n);
// Dotted versions compared part by part: 1, 0 or -1. With equal leading
// parts the one with more parts is larger ("1.0" > "1").
int CompareVersion(std::string_view v1, std::string_view v2);
// Uniform in [min, max); min when max <= min.
int Rand(int min, int max);
// Uniform in [min, max], both ends included.
float Rand(float min, float max);
// Makes the draws repeatable (tests, recorded runs).
void SeedRandom(std::uint32_t seed);

}  // namespace MyUtils
