#pragma once
#include "designer/orders/office/Product.h"

#include <QString>
#include <memory>
#include <vector>

// The product presets of a user in their XML file (Windows-1251): the user's own file in the
// folder "Products" of the user's configuration folder, read from the shared
// "Products/Products.xml" of the installation folder while the user has none. The shared file is
// never written.
class TProductPresets {
public:
    // login names the user's own file, made a safe file name as the local settings make it.
    explicit TProductPresets(const QString &login);

    // forWriting: the user's own file, its folder made when missing (empty when it cannot be).
    // Otherwise the file to read: the user's own when it exists, else the shared one when it
    // exists, else empty.
    QString ProductsFileName(bool forWriting) const;
    // Reads the presets of the file to read. False with the list unchanged without a file, and
    // with an empty list for a document without "products". A file that does not parse gives an
    // empty list and true; when it is the user's own it is kept beside as "<name>.bad", which is
    // said, so the next save cannot overwrite it unseen. A preset that cannot be read is dropped.
    bool LoadProducts();
    // Writes the list to the user's own file, or deletes that file for an empty list. False when
    // that failed; the failure is reported with the path.
    bool SaveProducts();

    // The first preset equal to preset, or none.
    TProduct *FindPreset(const TProduct &preset) const;
    // Removes the first preset equal to preset; false when there is none.
    bool DeletePreset(const TProduct &preset);

    std::vector<std::unique_ptr<TProduct>> List;

private:
    QString FLogin;
};
