/*
 * Lets GoogleTest print points and lines readably in failure messages, and gives the tests two
 * comparisons of points: within a tolerance, or exact.
 */
#pragma once
#include "designer/geometry/GeoTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>

// GoogleTest finds this overload through the argument's type. Values narrow to double, so reals
// that differ only beyond that precision can print alike.
inline void PrintTo(const TGeoPoint &p, std::ostream *os)
{
    *os << "(" << static_cast<double>(p.X) << ", " << static_cast<double>(p.Y) << ")";
}

inline void PrintTo(const TGeoLine &l, std::ostream *os)
{
    *os << "(" << static_cast<double>(l.A) << ", " << static_cast<double>(l.B) << ", " << static_cast<double>(l.C)
        << ")";
}

// Both coordinates within tol.
inline ::testing::AssertionResult PointNear(const TGeoPoint &actual, const TGeoPoint &expected, long double tol = 1e-9L)
{
    // A NaN coordinate fails the comparison and so counts as not near.
    if (std::fabs(actual.X - expected.X) <= tol && std::fabs(actual.Y - expected.Y) <= tol)
        return ::testing::AssertionSuccess();
    std::ostringstream os;
    PrintTo(actual, &os);
    os << " is not within " << static_cast<double>(tol) << " of ";
    PrintTo(expected, &os);
    return ::testing::AssertionFailure() << os.str();
}

inline bool SamePoint(const TGeoPoint &a, const TGeoPoint &b) { return a.X == b.X && a.Y == b.Y; }
