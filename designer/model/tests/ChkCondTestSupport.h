#pragma once
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/frame/MainFrame.h"

#include <QVariantList>
#include <map>
#include <utility>

// Profile-system parameters of a test: values by profile system and name, looked up exactly.
class FakeProfSysParams : public TProfSysParams {
public:
    void Set(int32_t profSys, const QString &name, const QVariantList &values, const QString &message = {});
    int32_t GetCount(int32_t profSys, const QString &name) override;
    QVariant GetValue(int32_t profSys, const QString &name, int32_t index, QString &message) override;

private:
    struct TParam {
        QVariantList Values;
        QString Message;
    };
    std::map<std::pair<int32_t, QString>, TParam> Params;
};

// A construction of the product kind for the condition checks: an outer frame without bars to
// which sashes and imposts are added. A sash is four bars along the axes of a width by height
// rectangle at 1 mm a unit, so its measured width and height are exactly those.
struct ConditionFrame {
    explicit ConditionFrame(TOpeningType kind);
    TMainFrame *AddSash(TMainFrame &parent, TFrameKind kind, double width, double height, int32_t furSys = 0);
    TMainFrame *AddSash(TFrameKind kind, double width, double height, int32_t furSys = 0)
    {
        return AddSash(Root, kind, width, height, furSys);
    }
    // An impost of the frame with that stored length (mm).
    TImpost *AddImpost(TMainFrame &frame, double length);

    TMainFrame Root;
};
