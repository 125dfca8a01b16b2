// Qt's own dialogs speak French: the translation installed at start-up is read
// back from the buttons and labels of real dialogs.
#include "app/main_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {
QStringList textes(const QWidget *w) {
    QStringList t;
    for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
        t << b->text();
    for (const QLabel *l : w->findChildren<QLabel *>())
        t << l->text();
    return t;
}
} // namespace

TEST(TraductionQt, LesDialoguesStandardParlentFrancais) {
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    QTranslator *t = installeTraductionQt(*app);
    ASSERT_NE(t, nullptr) << "Qt's French translation (qt6-translations-l10n) is not installed";

    // The overwrite question and the information messages.
    QMessageBox q(QMessageBox::Question, QStringLiteral("ZELMARO"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(q.button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(q.button(QMessageBox::No)->text(), QStringLiteral("&Non"));
    EXPECT_EQ(q.button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));

    // The open and save dialogs, as the program shows them on a desktop without a
    // native dialog.
    QFileDialog f(nullptr);
    f.setOption(QFileDialog::DontUseNativeDialog);
    f.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList enregistrer = textes(&f);
    EXPECT_TRUE(enregistrer.contains(QStringLiteral("&Enregistrer")))
        << enregistrer.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(enregistrer.contains(QStringLiteral("Voir dans :")))
        << enregistrer.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(enregistrer.contains(QStringLiteral("Look in:")));
    f.setAcceptMode(QFileDialog::AcceptOpen);
    EXPECT_TRUE(textes(&f).contains(QStringLiteral("&Ouvrir")))
        << textes(&f).join(QStringLiteral(" | ")).toStdString();

    QCoreApplication::removeTranslator(t);
    delete t;
}
