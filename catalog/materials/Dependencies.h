#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace vh::db {
class Transaction;
}

// What refers to a profile (kind 0) or a hardware component (kind 1): a line per referring table
// that holds at least one row pointing at the record, with the count. No widgets.
enum TDependKind { dkProfile = 0, dkComponent = 1 };

struct TDependency {
    QString Tbl; // the label, blank-padded to 21 characters
    int Cnt = 0;
};

// One statement of the kind's lines joined by UNION ALL, the record's ID bound as PROF_ID.
QString DependencySql(int kind);
std::vector<TDependency> LoadDependencies(vh::db::Transaction &tr, int32_t id, int kind);
