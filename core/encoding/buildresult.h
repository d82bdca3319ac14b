#pragma once

// How an encoding job ended: the progress window's DoModal result.
constexpr int BUILD_DONE = 1;
constexpr int BUILD_CANCELED = 2;
constexpr int BUILD_PERMISSION_DENIED = 3;
// The encoder could not be started, failed, or left no readable video; the
// user has been told why and no output file is left.
constexpr int BUILD_FAILED = 4;
