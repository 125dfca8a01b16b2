// The folder request: the proposed folder is found in the tree (selected, its
// branch opened, in view) and its design files are listed.
#include "platform/nouveau_chemin_dialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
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

namespace {
// A fresh home: the proposed folder ~/Documents/Zelmaro does not exist, nor its parent.
struct MaisonVide {
    QTemporaryDir tmp;
    QString maison = tmp.path() + QStringLiteral("/maison");
    QString propose = maison + QStringLiteral("/Documents/Zelmaro");
    MaisonVide() { QDir().mkpath(maison); }
};

QStringList enfants(QFileSystemModel *m, const QModelIndex &parent) {
    QStringList s;
    for (int r = 0; r < m->rowCount(parent); ++r) s << m->filePath(m->index(r, 0, parent));
    return s;
}
} // namespace

// The proposal that does not exist yet stays in the path field, the tree opens at
// its nearest existing parent, and "OK" creates it only once the user agrees.
TEST(NouveauChemin, UnDossierProposeAbsentResteProposeEtSeCreeSurAccord) {
    MaisonVide m;
    for (bool accord : {false, true}) {
        SCOPED_TRACE(accord);
        NouveauChemin dlg(m.propose + QLatin1Char('/'));
        QStringList questions;
        dlg.confirme = [&](const QString &q) {
            questions << q;
            return accord;
        };
        dlg.show();
        QTreeView *arbre = dlg.arbre();
        auto *modele = qobject_cast<QFileSystemModel *>(arbre->model());
        ASSERT_TRUE(attendQue([&] { return modele->filePath(arbre->currentIndex()) == m.maison; }))
            << modele->filePath(arbre->currentIndex()).toStdString();
        for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(arbre->isExpanded(arbre->currentIndex()));
        EXPECT_TRUE(arbre->viewport()->rect().contains(arbre->visualRect(arbre->currentIndex()).center()));
        // Neither the tree filling in nor the focus moving into it replaces the proposal.
        arbre->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dlg.champ()->text(), m.propose);
        EXPECT_EQ(dlg.chemin(), m.propose);

        dlg.Command1()->click();
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(m.propose));
        EXPECT_EQ(QFileInfo(m.propose).isDir(), accord);
        EXPECT_EQ(dlg.result(), accord ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(dlg.isVisible(), !accord) << "a refusal leaves the request open";
    }
}

TEST(NouveauChemin, CheminSaisiAnnulerEtNouveauDossier) {
    MaisonVide m;
    NouveauChemin dlg(m.propose);
    dlg.confirme = [](const QString &) { return true; };
    dlg.show();
    auto *modele = qobject_cast<QFileSystemModel *>(dlg.arbre()->model());
    ASSERT_TRUE(attendQue([&] { return modele->filePath(dlg.arbre()->currentIndex()) == m.maison; }));

    // A folder typed in the field is the one "OK" would take; its existing part is shown.
    QDir().mkpath(m.maison + QStringLiteral("/a"));
    dlg.champ()->clear();
    for (QChar c : m.maison + QStringLiteral("/a/b")) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(dlg.champ(), &k);
    }
    EXPECT_EQ(dlg.chemin(), m.maison + QStringLiteral("/a/b"));
    EXPECT_TRUE(attendQue([&] { return modele->filePath(dlg.arbre()->currentIndex()) == m.maison + "/a"; }));

    // "Nouveau dossier" makes a folder inside the one shown in the tree and takes it.
    dlg.boutonNouveauDossier()->click();
    const QString nouveau = m.maison + QStringLiteral("/a/Nouveau dossier");
    EXPECT_TRUE(QFileInfo(nouveau).isDir());
    EXPECT_EQ(dlg.chemin(), nouveau);
    // Its name taken, the next one in the same folder is numbered.
    dlg.arbre()->setCurrentIndex(modele->index(m.maison + QStringLiteral("/a")));
    dlg.boutonNouveauDossier()->click();
    EXPECT_EQ(dlg.chemin(), m.maison + QStringLiteral("/a/Nouveau dossier (2)"));
    EXPECT_TRUE(QFileInfo(dlg.chemin()).isDir());

    // "Annuler" closes without creating anything.
    dlg.setChemin(m.maison + QStringLiteral("/jamais"));
    dlg.boutonAnnuler()->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(QFileInfo::exists(m.maison + QStringLiteral("/jamais")));
}

// A folder made elsewhere while the request is open shows up in the tree.
TEST(NouveauChemin, UnDossierCreeAilleursApparait) {
    MaisonVide m;
    NouveauChemin dlg(m.maison);
    dlg.show();
    auto *modele = qobject_cast<QFileSystemModel *>(dlg.arbre()->model());
    ASSERT_TRUE(attendQue([&] { return modele->filePath(dlg.arbre()->currentIndex()) == m.maison; }));
    const QModelIndex parent = dlg.arbre()->currentIndex();
    for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    const QString ailleurs = m.maison + QStringLiteral("/fait_ailleurs");
    ASSERT_FALSE(enfants(modele, parent).contains(ailleurs));
    QDir().mkpath(ailleurs);
    EXPECT_TRUE(attendQue([&] { return enfants(modele, parent).contains(ailleurs); }));
}
