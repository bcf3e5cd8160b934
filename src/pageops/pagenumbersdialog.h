#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velmora {

// The frame the block dialogs share: a line of explanation, page-number fields of 4 characters with their
// labels, the confirm button Command2 and Cancel, Command1. No button answers Enter; Escape and the close box
// are Cancel. The confirm button closes the dialog only when valuesAccepted() takes the fields; otherwise it
// does nothing at all.
class PageNumbersDialog : public QDialog
{
    Q_OBJECT

public:
    struct Field
    {
        QString label;
        QString name;
        QString initialText;
        bool withToolTip = true;
    };
    struct Confirm
    {
        QString caption;
        QString toolTip;
    };
    // Dialogs that stay hidden between uses carry a cancelled flag, Check1 "Set if cancel clicked", which only
    // an accepted confirm clears.
    enum class CancelledFlag { No, Yes };

    PageNumbersDialog(const QString &name, const QString &caption, const QString &explanation,
                      const QList<Field> &fields, const Confirm &confirm, CancelledFlag flag, QWidget *parent);

    QLineEdit *field(int index) const { return m_fields.at(index); }
    QString fieldText(int index) const;

    // The flag set and the fields back at their initial texts, as before each showing.
    void prepare();
    bool cancelled() const;

protected:
    // Reads the fields; true keeps the values and lets the dialog close.
    virtual bool valuesAccepted() = 0;
    void showEvent(QShowEvent *event) override;

private:
    void confirm();

    QList<QLineEdit *> m_fields;
    QList<QString> m_initialTexts;
    QCheckBox *m_cancelled = nullptr;
};

} // namespace velmora
