#pragma once
#include <span>
#include <vector>

// A dense matrix of doubles whose rows lie one after another in a single block.
class Matrix {
public:
    // With either count 0 the matrix has no storage and both counts are 0.
    Matrix(unsigned rows, unsigned cols);
    Matrix(const Matrix &) = delete;
    Matrix &operator=(const Matrix &) = delete;
    Matrix(Matrix &&other) noexcept;

    // Row i starts at Rows()[i]; null for an empty matrix.
    double *const *Rows() const { return rowStarts_.empty() ? nullptr : rowStarts_.data(); }
    unsigned RowCount() const { return rowCount_; }
    unsigned ColCount() const { return colCount_; }

private:
    unsigned rowCount_ = 0;
    unsigned colCount_ = 0;
    std::vector<double> block_;
    std::vector<double *> rowStarts_;
};

// Householder QR factorisation with column pivoting of an m × n matrix (m >= n), done in
// place, and the least-squares solutions of A·x = b from it.
class LSS_H_Stor {
public:
    // Factorises a in place; Work stays empty when a has fewer rows than columns, no columns,
    // is rank deficient, holds a value that is not finite, or overflows.
    explicit LSS_H_Stor(Matrix *a);

    // The least-squares solution x (n values) of A·x = b (m values); false when the
    // factorisation failed, the sizes do not fit, b is not finite or the solution overflows;
    // x is then left alone.
    bool Solve(std::span<const double> b, std::span<double> x);

    Matrix *Mat;
    std::vector<int> Perm; // Perm[j]: the input column that became factor column j
    // [0, n): the diagonal of R; [n, n + m): the right-hand side during a solve;
    // [n + m, n + m + n): the solution before it is un-permuted.
    std::vector<double> Work;
};

// Solves A·x = b in the least-squares sense; A is overwritten by the factorisation.
bool LssSolve(Matrix *a, std::span<const double> b, std::span<double> x);
