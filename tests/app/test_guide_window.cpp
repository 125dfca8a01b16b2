// "? › Guide de l'utilisateur": the guide's window opens at the chapter of the
// shown tab, in the interface's language, with its pictures, its contents list
// and its search within the page.
#include "app/guide_window.h"
#include "app/langue.h"
#include "app_fixture.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace {

FenetreGuide *ouvreGuide(Zelmaro &w) {
    w.action(QStringLiteral("Mnu_Guide"))->trigger();
    QApplication::processEvents();
    return w.findChild<FenetreGuide *>(QStringLiteral("FenetreGuide"));
}

// The pictures the shown chapter names, and how many of them could not be loaded.
std::pair<int, int> images(QTextBrowser *b) {
    int n = 0, manquantes = 0;
    for (QTextBlock bloc = b->document()->begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            ++n;
            const QVariant v = b->loadResource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
            QImage image;
            if (v.canConvert<QByteArray>()) image.loadFromData(v.toByteArray());
            if (image.isNull()) ++manquantes;
        }
    return {n, manquantes};
}

} // namespace

TEST_F(AppTest, GuideOuvertAuChapitreDeLOngletAffiche) {
    ASSERT_TRUE(demarre());
    QAction *guide = w->action(QStringLiteral("Mnu_Guide"));
    ASSERT_NE(guide, nullptr);
    // F1 stays with "Préférences"; the guide has Ctrl+F1, shown in the menu.
    EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    const struct {
        int onglet;
        const char *chapitre, *titre;
    } cas[] = {{OngletDessus, "03-dessus.md", "L'onglet Dessus"},
               {OngletProfil, "04-profil.md", "L'onglet Profil"},
               {OngletArriere, "05-arriere.md", "L'onglet Arri\xC3\xA8re"},
               {Onglet3D, "06-3d.md", "L'onglet ...3d..."},
               {OngletClavier, "07-clavier.md", "L'onglet Clavier"}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.chapitre);
        w->SSTab1()->setCurrentIndex(c.onglet);
        FenetreGuide *g = ouvreGuide(*w);
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->isVisible());
        EXPECT_EQ(g->chapitre(), QString::fromLatin1(c.chapitre));
        EXPECT_EQ(g->texte()->source().path(), QStringLiteral("/guide/fr/") + QLatin1String(c.chapitre));
        EXPECT_TRUE(g->texte()->toPlainText().startsWith(QString::fromUtf8(c.titre)))
            << g->texte()->toPlainText().left(60).toStdString();
        // The contents list shows where the reader is.
        ASSERT_NE(g->sommaire()->currentItem(), nullptr);
        EXPECT_EQ(g->sommaire()->currentItem()->text(), QString::fromUtf8(c.titre));
        const auto [n, manquantes] = images(g->texte());
        EXPECT_GT(n, 0);
        EXPECT_EQ(manquantes, 0);
    }
    // One window, brought back each time.
    EXPECT_EQ(w->findChildren<FenetreGuide *>().size(), 1);
}

TEST_F(AppTest, GuideDansLaLangueDeLInterface) {
    ASSERT_TRUE(installeLangue(*qApp, "en"));
    const bool demarree = demarre();
    w->SSTab1()->setCurrentIndex(OngletArriere);
    FenetreGuide *g = demarree ? ouvreGuide(*w) : nullptr;
    installeLangue(*qApp, "fr");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->texte()->source().path(), QStringLiteral("/guide/en/05-arriere.md"));
    EXPECT_TRUE(g->texte()->toPlainText().startsWith(QStringLiteral("The Rear tab")));
    EXPECT_EQ(g->windowTitle(), QString::fromUtf8("Zelmaro \xE2\x80\x94 User guide"));
    const auto [n, manquantes] = images(g->texte());
    EXPECT_GT(n, 0);
    EXPECT_EQ(manquantes, 0);
}

TEST_F(AppTest, GuideSommaireEtRecherche) {
    ASSERT_TRUE(demarre());
    FenetreGuide *g = ouvreGuide(*w);
    ASSERT_NE(g, nullptr);
    const QStringList chapitres = chapitresGuide(dossierGuide("fr"));
    ASSERT_EQ(g->sommaire()->count(), chapitres.size());
    ASSERT_GE(chapitres.size(), 13);
    EXPECT_EQ(chapitres.front(), QStringLiteral("01-premier-demarrage.md"));

    // A click in the contents list opens that chapter from its top.
    const int k = static_cast<int>(chapitres.indexOf(QStringLiteral("12-ligne-de-commande.md")));
    ASSERT_GE(k, 0);
    g->sommaire()->setCurrentRow(k);
    EXPECT_EQ(g->chapitre(), chapitres[k]);
    EXPECT_TRUE(g->texte()->toPlainText().startsWith(QStringLiteral("La ligne de commande")));

    // Search: each occurrence in turn, then round again from the top.
    const QString texte = g->texte()->toPlainText();
    const int total = static_cast<int>(texte.count(QStringLiteral("--design"), Qt::CaseInsensitive));
    ASSERT_GE(total, 2);
    std::vector<int> positions;
    for (int i = 0; i <= total; ++i) {
        ASSERT_TRUE(g->cherche(QStringLiteral("--design")));
        EXPECT_EQ(g->texte()->textCursor().selectedText(), QStringLiteral("--design"));
        positions.push_back(g->texte()->textCursor().selectionStart());
    }
    for (int i = 1; i < total; ++i)
        EXPECT_GT(positions[static_cast<std::size_t>(i)], positions[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(positions.back(), positions.front()); // wrapped round
    // Backwards from the first: the last one.
    ASSERT_TRUE(g->cherche(QStringLiteral("--design"), true));
    EXPECT_EQ(g->texte()->textCursor().selectionStart(), positions[static_cast<std::size_t>(total - 1)]);

    // A word the chapter does not hold: the selection stays, and the window says so.
    const int avant = g->texte()->textCursor().selectionStart();
    EXPECT_FALSE(g->cherche(QStringLiteral("xylophone")));
    EXPECT_EQ(g->texte()->textCursor().selectionStart(), avant);
    auto *etat = g->findChild<QLabel *>(QStringLiteral("Guide_Etat"));
    ASSERT_NE(etat, nullptr);
    EXPECT_FALSE(etat->text().isEmpty());
}
