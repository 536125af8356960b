#pragma once
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTableWidget;
class QTimer;
class QToolButton;
class TDM;
class TVodootlDM;

// One picture of the edited group: its name, ID and bytes (none: no picture).
struct TSillPicture {
    QString Name;
    int32_t Id = 0;
    std::optional<QByteArray> Bytes;
};

// A member of the edited group: the representative ID of a sill kind and whether it is ticked.
struct TSillMember {
    int32_t Vodotl = 0;
    int Chk = 0;
};

// "Привязка водоотливов к рисунку": the group of pictures of one sill kind, which sill kinds share
// them, and the pictures. Saved in one write transaction; another catalog's change (the database
// event) makes a flashing button reload the group, and saving waits for that reload.
class TVodootlFrm : public QDialog {
    Q_OBJECT
public:
    TVodootlFrm(TDM &dm, TVodootlDM &sills, QWidget *parent = nullptr);
    ~TVodootlFrm() override;

    void LoadSill(int32_t profileId);
    void SaveGroup();
    void ShowPicture(const std::optional<QByteArray> &bytes);

    // A click on the "Исп." cell of a kind row.
    void ToggleKind(int row);
    void AddPicture();
    void ChangePicture();
    void DeletePicture();
    void StartRename();
    void FinishRename();
    // What closing asks and does; false keeps the editor open.
    bool CloseQuery();
    void btNotifyClick();

    int32_t GroupId() const { return FGroupId; }
    bool Modified() const { return FModified; }
    const QList<TSillPicture> &PictureItems() const { return FPictures; }
    const std::vector<TSillMember> &MemberItems() const { return FMembers; }

    QTableWidget *tvKinds;
    QListWidget *lbPictures;
    QLabel *imPicture;
    QLineEdit *edRename;
    QMenu *pmPictures;
    QAction *miAdd, *miChange, *miRename, *miDelete;
    QToolButton *btNotify;
    QTimer *tmFlash;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ReloadKinds();
    void UpdateMenu();
    void SelectFirst();
    TSillMember *MemberOf(int32_t vodotl);
    void Tick();
    void Clean();

    TDM &FDM;
    TVodootlDM &FSills;
    int32_t FSillId = 0;
    int32_t FGroupId = -1;
    bool FModified = false;
    bool FRenaming = false;
    QList<TSillPicture> FPictures;
    QList<int32_t> FDeleted;
    std::vector<TSillMember> FMembers;
};

extern TVodootlFrm *VodootlFrm;
