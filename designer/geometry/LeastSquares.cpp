/*
 * Solves dense least-squares problems by Householder QR. The constructor overwrites the caller's
 * matrix with the reflection vectors on and below the diagonal and R above it, and puts R's
 * diagonal in Work. Solve reads both, so the matrix must outlive the factors and stay unchanged
 * between the two calls. An empty Work marks a failed factorisation and makes Solve return false
 * before it touches the matrix.
 */
#include "designer/geometry/LeastSquares.h"

#include "designer/geometry/FloatFault.h"

#include <cmath>
#include <utility>

Matrix::Matrix(unsigned rows, unsigned cols)
{
    if (rows == 0 || cols == 0)
        return;
    rowCount_ = rows;
    colCount_ = cols;
    block_.resize(std::size_t(rows) * cols);
    rowStarts_.resize(rows);
    for (unsigned i = 0; i < rows; ++i)
        rowStarts_[i] = block_.data() + std::size_t(i) * cols;
}

// The row pointers stay valid because moving a vector hands over its buffer without relocating the
// doubles.
Matrix::Matrix(Matrix &&other) noexcept
    : rowCount_(std::exchange(other.rowCount_, 0)), colCount_(std::exchange(other.colCount_, 0)),
      block_(std::move(other.block_)), rowStarts_(std::move(other.rowStarts_))
{
}

LSS_H_Stor::LSS_H_Stor(Matrix *a) : Mat(a)
{
    if (!a)
        return;
    const unsigned m = a->RowCount(), n = a->ColCount();
    if (m < n || n == 0)
        return;
    double *const *A = a->Rows();
    FloatFaultWatch watch;
    // A value that is not finite poisons every pivot after it; such a matrix has no factors.
    for (unsigned k = 0; k < m; ++k)
        for (unsigned j = 0; j < n; ++j)
            if (!GeoFinite(A[k][j]))
                return;
    Work.assign(std::size_t(m) + 2 * n, 0.0);
    Perm.resize(n);
    for (unsigned j = 0; j < n; ++j)
        Perm[j] = int(j);

    for (unsigned i = 0; i < n; ++i) {
        // Pivot: the remaining column with the largest sum of squares below the diagonal.
        double d = 0;
        unsigned p = i;
        for (unsigned j = i; j < n; ++j) {
            double sum = 0;
            for (unsigned k = i; k < m; ++k)
                sum += A[k][j] * A[k][j];
            if (sum > d) {
                d = sum;
                p = j;
            }
        }
        if (d == 0 || watch.faulted(d)) { // rank deficient, or the sums overflowed
            Perm.clear();
            Work.clear();
            return;
        }
        if (p != i) {
            std::swap(Perm[i], Perm[p]);
            // Whole columns change places, rows above i included, because those rows already hold
            // finished entries of R that belong to their column.
            for (unsigned k = 0; k < m; ++k)
                std::swap(A[k][i], A[k][p]);
        }
        // The sign opposite to A[i][i] makes the subtraction below add magnitudes, so no digits
        // cancel. For the column (3, 4), d is 25, alpha -5 and beta 1 / (25 + 15) = 1/40; the
        // vector becomes (8, 4), and 2 / (64 + 16) is the same 1/40.
        const double alpha = A[i][i] >= 0 ? -std::sqrt(d) : std::sqrt(d);
        Work[i] = alpha;
        const double beta = 1 / (d - A[i][i] * alpha);
        A[i][i] -= alpha; // column i from the diagonal down is now the reflection vector
        for (unsigned j = i + 1; j < n; ++j) {
            double s = 0;
            for (unsigned k = i; k < m; ++k)
                s += A[k][j] * A[k][i];
            const double v = s * beta;
            for (unsigned l = i; l < m; ++l)
                A[l][j] -= v * A[l][i];
        }
    }
    if (watch.faulted(Work[n - 1])) {
        Perm.clear();
        Work.clear();
    }
}

bool LSS_H_Stor::Solve(std::span<const double> b, std::span<double> x)
{
    if (Work.empty())
        return false;
    const unsigned m = Mat->RowCount(), n = Mat->ColCount();
    if (b.size() != m || x.size() != n)
        return false;
    for (double v : b)
        if (!GeoFinite(v))
            return false;
    double *const *A = Mat->Rows();
    FloatFaultWatch watch;
    double *r = Work.data() + n;
    double *y = Work.data() + n + m;
    for (unsigned j = 0; j < m; ++j)
        r[j] = b[j];

    // Apply the reflections to the right-hand side.
    for (unsigned i = 0; i < n; ++i) {
        double s = 0;
        for (unsigned j = i; j < m; ++j)
            s += A[j][i] * r[j];
        // This divisor is -1 / beta of the factorisation, 8 · -5 = -40 for the column (3, 4), so
        // the loop below adds where the constructor subtracts.
        const double t = s / (A[i][i] * Work[i]);
        for (unsigned j = i; j < m; ++j)
            r[j] += A[j][i] * t;
    }
    // Back substitution with R: its diagonal in Work, the rest above the diagonal of A.
    y[n - 1] = r[n - 1] / Work[n - 1];
    for (int i = int(n) - 2; i >= 0; --i) {
        double s = r[i];
        for (unsigned k = unsigned(i) + 1; k < n; ++k)
            s -= y[k] * A[i][k];
        y[i] = s / Work[i];
    }
    for (unsigned j = 0; j < n; ++j)
        if (watch.faulted(y[j]))
            return false;
    // Perm sends each value back to its input column; x is written only after every y has passed.
    for (unsigned j = 0; j < n; ++j)
        x[Perm[j]] = y[j];
    return true;
}

bool LssSolve(Matrix *a, std::span<const double> b, std::span<double> x)
{
    LSS_H_Stor factors(a);
    return factors.Solve(b, x);
}
