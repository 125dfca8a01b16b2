// The folder request: the proposed folder is found in the tree (selected, its
// branch opened, in view) and its design files are listed.
#include "platform/nouveau_chemin_dialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

void touche(const QString &chemin) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Runs the event loop until `fait` holds (the tree reads folders in the background).
template <class F> bool attendQue(F fait) {
    QElapsedTimer t;
    t.start();
    while (!fait() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return fait();
}

QStringList textes(const QListWidget *l) {
    QStringList s;
    for (int i = 0; i < l->count(); ++i) s << l->item(i)->text();
    return s;
}

} // namespace

TEST(NouveauChemin, LeDossierProposeEstChoisiOuvertEtVisible) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Many sibling folders push the proposed one well below the first screenful.
    for (int i = 0; i < 60; ++i) QDir(tmp.path()).mkpath(QStringLiteral("a/b/d%1").arg(i, 2, 10, QLatin1Char('0')));
    const QString dossier = tmp.path() + QStringLiteral("/a/b/zz/Zelmaro");
    QDir().mkpath(dossier + QStringLiteral("/sous"));
    for (const char *n : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d", "notes.txt", "Autre.ZLM"})
        touche(dossier + QLatin1Char('/') + QString::fromLatin1(n));

    NouveauChemin dlg(dossier + QLatin1Char('/')); // proposed with its trailing separator
    dlg.show();
    QTreeView *arbre = dlg.arbre();
    auto *modele = qobject_cast<QFileSystemModel *>(arbre->model());
    ASSERT_NE(modele, nullptr);
    const auto enVue = [&] {
        const QModelIndex i = arbre->currentIndex();
        if (!i.isValid() || modele->filePath(i) != dossier) return false;
        const QRect r = arbre->visualRect(i);
        return r.isValid() && arbre->viewport()->rect().contains(r.center());
    };
    ASSERT_TRUE(attendQue(enVue)) << modele->filePath(arbre->currentIndex()).toStdString();
    // The whole branch is open, down to the folder itself.
    for (QModelIndex p = arbre->currentIndex(); p.isValid(); p = p.parent())
        EXPECT_TRUE(arbre->isExpanded(p)) << modele->filePath(p).toStdString();
    EXPECT_EQ(dlg.chemin(), dossier);
    EXPECT_EQ(textes(dlg.listeFichiers()),
              (QStringList{"Autre.ZLM", "Defaut.che", "Defaut.cla", "Defaut.zlm"}));

    // Another folder chosen by the user shows its own files and stays chosen while
    // the tree goes on reading.
    const QModelIndex autre = modele->index(tmp.path() + QStringLiteral("/a/b/d03"));
    ASSERT_TRUE(autre.isValid());
    arbre->setCurrentIndex(autre);
    EXPECT_EQ(dlg.chemin(), tmp.path() + QStringLiteral("/a/b/d03"));
    EXPECT_EQ(dlg.listeFichiers()->count(), 0);
    for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(modele->filePath(arbre->currentIndex()), tmp.path() + QStringLiteral("/a/b/d03"));
}
