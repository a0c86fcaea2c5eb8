#pragma once

namespace culverts {

// The program's own pi. Every formula uses this value, never a library pi: the rated flows are
// defined with it, and a more accurate pi would move their last bits.
inline constexpr double kPi = 3.141592654;

// The constants below are held in single precision, as the method defines them. They are written
// as exact hexadecimal literals so that no compiler or library can round them differently; each
// static_assert ties a literal to the decimal value it stands for.

inline constexpr float kTwoG = 0x1.01999ap+6f;  // 2g = 64.4 ft/s^2
static_assert(kTwoG == 64.40000152587890625f);

inline constexpr float kTwoThirds = 0x1.555556p-1f;  // Manning exponent, not the double nearest 2/3
static_assert(kTwoThirds == 0.666666686534881591796875f);

inline constexpr float kManning = 0x1.7c6a7ep+0f;  // 1.486, Manning's constant for feet
static_assert(kManning == 1.48599994182586669921875f);

inline constexpr float kTenThirds = 0x1.aaaaaap+1f;
static_assert(kTenThirds == 3.3333332538604736328125f);

// 0.01^2 x 1000 for the equivalent pipe; one single-precision step below the single nearest 0.1.
inline constexpr float kEquivFriction = 0x1.999998p-4f;
static_assert(kEquivFriction == 0.0999999940395355224609375f);

// 1.486 / (4 x 0.01); one single-precision step below the single nearest 37.15.
inline constexpr float kEquivConveyance = 0x1.293332p+5f;
static_assert(kEquivConveyance == 37.149997711181640625f);

// Reciprocals of single-precision constants, divided in double.
inline constexpr double kInvManning = 1.0 / static_cast<double>(kManning);
static_assert(kInvManning == 0x1.588c9459db788p-1);
inline constexpr double kInvTwoG = 1.0 / static_cast<double>(kTwoG);
static_assert(kInvTwoG == 0x1.fcd1e296bae0cp-7);

// Results of single-precision operations on the constants above: each is the single nearest the
// exact result, and they are used as such (widened exactly to double).
inline constexpr float kSqrtTwoG = 0x1.00cc7cp+3f;  // sqrt(kTwoG)
static_assert(kSqrtTwoG == 8.0249614715576171875f);
inline constexpr float kFourToTenThirds = 0x1.965fe8p+6f;  // 4 ^ kTenThirds
static_assert(kFourToTenThirds == 101.593658447265625f);
inline constexpr float kInvFourToTenThirds = 0x1.428a32p-7f;  // 1 / (4 ^ kTenThirds)
static_assert(kInvFourToTenThirds == 0.009843134321272373199462890625f);
static_assert(kInvFourToTenThirds == 1.0f / kFourToTenThirds);
inline constexpr float kManningSquared = 0x1.1aa62ap+1f;  // kManning * kManning
static_assert(kManningSquared == 2.2081959247589111328125f);
static_assert(kManningSquared == kManning * kManning);

}  // namespace culverts
