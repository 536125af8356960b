#pragma once
#include "designer/orders/offers/OfferFileHead.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The offer files below a root folder, read by their heads, for the offer file search.

// One listed file: its name without ".vhobp", its folder relative to the root ("" for the root's
// own files, else "/" and the subfolders) and its head.
struct TOfferFileRow {
    QString FileName;
    QString Path;
    TOfferFileHead Head;
};

// Which files the user may see: the dealer chain's comparison (-1 foreign) and whose offers.
struct TOfferFileFilter {
    std::function<int32_t(const QByteArray &chain)> CompareChain; // null: every chain is own
    int32_t UserId = 0;                                           // the current user
    bool OtherUsers = false;                                      // right 43: other users' offers too
};

// Lists the offer files of root and of its subfolders down to depth levels below it: a folder's
// subfolders (those not beginning with ".") before its own files. Files without the magic, with
// a damaged head, of a foreign dealer or of another user without the right are left out.
std::vector<TOfferFileRow> ScanOfferFiles(const QString &root, int32_t depth, const TOfferFileFilter &filter);

// The full name of a listed file below root.
QString OfferFilePath(const QString &root, const TOfferFileRow &row);
