#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class TMainFrame;
struct TSaveFrame;

// Template buttons: a construction's contour kept as a pair of files in <ConstrPath>/Buttons,
// numbered by the button's slot.

// The picture and the data file of a slot.
struct TTemplateFiles {
    QString Picture;
    QString Data;
};
TTemplateFiles TemplateFilesOf(const QString &folder, int slot);

// A template: the data file's bytes (a block of one frame record without sashes, its outline
// moved to the origin and scaled to the unit square) and the 300 x 75 button picture (the
// construction in the first cell, with every opening selected in the three others).
struct TFrameTemplate {
    QByteArray Data;
    QImage Picture;
    bool HadSashes = false; // the sashes of the construction were left out
};
// None when the outline has no width or no height.
std::optional<TFrameTemplate> MakeFrameTemplate(const TMainFrame &frame);

// Stores the frame as the template of the slot: the sash warning when it had sashes; the sizes
// message when the outline is empty; a message naming the file that could not be written, which
// leaves that file as it was. True when both files were written.
bool SaveFrameTemplate(const TMainFrame &frame, const QString &folder, int slot);

// The frame record of a template file; none, after the message naming the file, when it is
// missing or holds no frame, and after the integrity message when it is damaged.
std::optional<TSaveFrame> ReadFrameTemplate(const QString &templateFile);
