#pragma once
#include "designer/reports/documents/DocumentSource.h"

// The reference data of the documents from the designer's data modules: the reference module
// (orders, stages, dealers, profiles, glass, muntins, purposes), the colour module, the
// hardware module and the wood module, each the program's one. A module that is not there
// answers empty texts.
class TDocDataLookup final : public TDocumentLookup {
public:
    TDocCustomer StageCustomer(int32_t orderId) override;
    QDateTime OfferCreateTime(int32_t offerId) override;
    TDocDealer Dealer(int32_t companyId) override;
    TDocOrderDetails OrderDetails(int32_t orderId) override;
    QString GlassText(const TGlassDescr &glass, bool full) override;
    QString SandwichText(const TGlassDescr &glass, std::array<QString, 4> *parts) override;
    QString BeadColorName(int32_t beadId) override;
    QString ColorName(int32_t colorId) override;
    QString DopKitName(const QString &kitId) override;
    QString FurSystemDescr(int32_t furSystem) override;
    QString FurDescr(int32_t componentId) override;
    QString FurArt(int32_t componentId) override;
    QString ProfDescr(int32_t profileId) override;
    QString ProfArticle(int32_t profileId) override;
    QString ProfColorName(int32_t profileId) override;
    QChar PurposeUnit(const QString &purpose) override;
    QString PurposeDescr(const QString &purpose) override;
    bool ShprosNames(int32_t profileId, QString &name, QString &system) override;
    void ReopenShprosQueries() override;
    std::optional<TDocPicture> DripGroupPicture(int32_t profileId) override;
    std::optional<TDocPicture> DripPicture(int32_t pictureId) override;
    QString WoodColorDescr(int32_t colorId) override;
    QString PaintComponentName(int32_t componentId) override;
    bool PrintGlassItems() const override;
    bool DripPictures() const override;
};
