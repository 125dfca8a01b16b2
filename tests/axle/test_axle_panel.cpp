/*
 * Drives an AxlePanel through synthetic Qt key and mouse events and checks what reaches the grid
 * cells, the shared design state D, the read-out label and the wheel-report callback. Each test
 * loads the fixture instrument, shows a 600×300 panel and records every report passed to
 * setRapportRoue in rapports. The tests cover keypad-only cell editing, write-back from the edit
 * box, the fine adjuster, OK becoming the default button, slider previews against slider changes,
 * and the read-out after a failed placement.
 */
#include "axle/axle_panel.h"
#include "axle/wheel_axle.h"
#include "fixture_roue.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {
// Key and mouse events as the user's would arrive.
void touche(QWidget *w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &texte = {}) {
    // Press then release, both sent synchronously, so the widget has handled the key before the
    // helper returns.
    QKeyEvent p(QEvent::KeyPress, key, m, texte);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, key, m, texte);
    QApplication::sendEvent(w, &r);
}
void tape(QLineEdit *w, const QString &t) {
    // Each character goes in as a key code plus its text, as typing would; the edit-box test
    // relies on this, since setText and clear write nothing back.
    for (QChar ch : t) touche(w, ch.unicode(), Qt::NoModifier, QString(ch));
}
void clic(QWidget *w, QPoint pos) {
    // The press reports LeftButton as held and the release reports no button held, as real events
    // do; pos is in the receiver's coordinates.
    QMouseEvent p(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &p);
    QMouseEvent r(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &r);
}

class PanneauAxe : public ::testing::Test {
  protected:
    void SetUp() override {
        chargeVielleTest();
        panneau = std::make_unique<AxlePanel>();
        panneau->resize(600, 300);
        panneau->show();
        // Appends false for a placement that reached the string and true for one that did not.
        panneau->setRapportRoue([this](bool m) { rapports.push_back(m); });
    }
    void TearDown() override {
        // The callback captures this, so it is cleared before the panel is destroyed.
        panneau->setRapportRoue(nullptr);
        panneau.reset();
    }
    void choisit(int l, int c) { panneau->grille()->setCurrentCell(l, c); }
    QString cellule(int l, int c) { return panneau->grille()->item(l, c)->text(); }
    std::unique_ptr<AxlePanel> panneau;
    std::vector<bool> rapports;
};
} // namespace

TEST_F(PanneauAxe, TitlesAndCells) {
    const char *titres[9] = {"", "Pivot", "Filet", "Roue1", "Roue2", "C\xC3\xB4ne2", "Axe", "Bague", "Maniv."};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(cellule(0, c), QString::fromUtf8(titres[c]));
    EXPECT_EQ(cellule(1, 0), QString::fromUtf8("Diam\xC3\xA8tre "));
    EXPECT_EQ(cellule(2, 0), QStringLiteral("Longueur    "));
    EXPECT_EQ(cellule(1, 4), QStringLiteral("150"));
    EXPECT_EQ(panneau->defAxe(1)->maximum(), 700);
    EXPECT_EQ(panneau->defAxe(3)->minimum(), 10);
}

TEST_F(PanneauAxe, OnlyKeypadKeysEditAndNeverAComputedCell) {
    choisit(1, 1);
    // Unmodified keys are ignored; only keys with KeypadModifier edit. A second point is refused
    // because the cell already holds one, so "8" becomes "85.2".
    touche(panneau->grille(), Qt::Key_5);
    touche(panneau->grille(), Qt::Key_A);
    EXPECT_EQ(cellule(1, 1), QStringLiteral("8"));
    touche(panneau->grille(), Qt::Key_5, Qt::KeypadModifier);
    touche(panneau->grille(), Qt::Key_Period, Qt::KeypadModifier);
    touche(panneau->grille(), Qt::Key_2, Qt::KeypadModifier);
    touche(panneau->grille(), Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(cellule(1, 1), QStringLiteral("85.2"));
    EXPECT_EQ(D.GrilleAxe[1][1], "85.2");
    touche(panneau->grille(), Qt::Key_Backspace);
    EXPECT_EQ(D.GrilleAxe[1][1], "85.");
    // Keys on a computed cell change nothing: the cell keeps the fixture's "80".
    choisit(2, 2); // "Filet" length is computed
    touche(panneau->grille(), Qt::Key_Delete);
    touche(panneau->grille(), Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(D.GrilleAxe[2][2], "80");
}

TEST_F(PanneauAxe, EditBoxWritesBackOnlyWhatTheUserTypes) {
    choisit(2, 4);
    D.GrilleAxe[2][4] = "15.125";
    choisit(1, 4);
    // Moving away and back reloads the box from the cell. The programmatic setText and clear that
    // follow leave D untouched, and only the typed "16" is written.
    choisit(2, 4); // the box takes the cell's text, cut to six characters by the box
    panneau->texte2()->setText(QStringLiteral("1234567"));
    EXPECT_EQ(D.GrilleAxe[2][4], "15.125");
    panneau->texte2()->clear();
    EXPECT_EQ(D.GrilleAxe[2][4], "15.125");
    tape(panneau->texte2(), QStringLiteral("16"));
    EXPECT_EQ(D.GrilleAxe[2][4], "16");
    EXPECT_EQ(cellule(2, 4), QStringLiteral("16"));
}

TEST_F(PanneauAxe, FineAdjusterAddsATenthPerStepAndRestsAtZero) {
    choisit(1, 1);
    // A step of 3 adds 0.3 to "8", giving radius 4.15. Entry 0 keeps the fixture's 4, and the
    // adjuster springs back to 0.
    panneau->defRoue()->setValue(3);
    EXPECT_EQ(cellule(1, 1), QStringLiteral("8.3"));
    EXPECT_DOUBLE_EQ(D.AxeRayon[1], 4.15);
    EXPECT_DOUBLE_EQ(D.AxeRayon[0], 4);
    EXPECT_EQ(panneau->defRoue()->value(), 0);
    EXPECT_EQ(val(Param::Def_Roue), 0);
}

TEST_F(PanneauAxe, ClickMakesOkTheDefaultAndEnterComputes) {
    EXPECT_FALSE(panneau->boutonOK()->isDefault());
    const QRect r = panneau->grille()->visualItemRect(panneau->grille()->item(2, 5));
    // The click makes OK the default, so Return runs the computation and "Filet" goes from 80 to
    // 68.64, as worked out in the fixture's tests.
    clic(panneau->grille()->viewport(), r.center());
    EXPECT_TRUE(panneau->boutonOK()->isDefault());
    touche(panneau->grille(), Qt::Key_Return);
    EXPECT_EQ(cellule(2, 2), QStringLiteral("68.64"));
    EXPECT_EQ(rapports, std::vector<bool>{false});
    EXPECT_TRUE(panneau->etqAxeRoue()->text().endsWith(QString::fromUtf8("1.79\xC2\xB0")));
}

TEST_F(PanneauAxe, SliderDragPreviewsAndItsChangeComputes) {
    // sliderMoved only previews: the label shows X = 260, but no cell or parameter changes.
    emit panneau->defAxe(1)->sliderMoved(260);
    EXPECT_TRUE(panneau->etqAxeRoue()->text().startsWith(QString::fromUtf8("  D\xC3\xA9" "calage X = 260")));
    EXPECT_EQ(D.GrilleAxe[2][2], "80"); // a preview changes no cell
    EXPECT_EQ(val(Def_Axe(1)), 250);
    // The fixture sets Chargement to 1; at 0 the value change runs OK. It is restored to 1 at the
    // end.
    D.Chargement = 0;
    panneau->defAxe(2)->setValue(21); // odd half-millimetres: Z = 10.5
    EXPECT_DOUBLE_EQ(D.DecalZAxe, 10.5);
    EXPECT_NE(D.GrilleAxe[2][2], "80"); // "OK" ran
    EXPECT_TRUE(panneau->etqAxeRoue()->text().contains(QStringLiteral("calage Z = 10.5")));
    D.Chargement = 1;
}

// A placement that cannot be made changes no cell and shows no angle: the
// angle in hand would be the previous placement's, next to the new offsets.
TEST_F(PanneauAxe, AnImpossiblePlacementShowsNoAngleUntilOneSucceeds) {
    // %1 is filled with the X offset; Z = 20 / 2 = 10 in both read-outs.
    const QString debut = QString::fromUtf8("  D\xC3\xA9" "calage X = %1\nD\xC3\xA9" "calage Z = 10\nRoue \xC3\xA0 20 mm du chevalet,\n");
    D.Chargement = 0;
    ASSERT_EQ(panneau->calcule(), 0);
    const QString filet = cellule(2, 2), axe = cellule(2, 6);
    // At 330 the "Filet" length would come out at −19.06, so the placement is refused and the
    // cells keep their values.
    panneau->defAxe(1)->setValue(330); // the rim would have to pass the pivot
    EXPECT_EQ(rapports.back(), true);
    EXPECT_EQ(cellule(2, 2), filet);
    EXPECT_EQ(cellule(2, 6), axe);
    EXPECT_EQ(panneau->etqAxeRoue()->text().toStdString(),
              (debut.arg(330) + QStringLiteral("Roue hors d'atteinte de la corde")).toStdString());
    panneau->defAxe(1)->setValue(250);
    EXPECT_EQ(rapports.back(), false);
    EXPECT_EQ(panneau->etqAxeRoue()->text().toStdString(),
              (debut.arg(250) + QString::fromUtf8("inclinaison de l'axe de 1.79\xC2\xB0")).toStdString());
    D.Chargement = 1;
}

TEST_F(PanneauAxe, GridShowsWholeTextsAndTheAdjusterFollowsTheCurrentColumn) {
    QTableWidget *g = panneau->grille();
    const QFontMetrics fm = g->fontMetrics();
    for (int c = 0; c <= 8; ++c)
        for (int l = 0; l <= 2; ++l) {
            // Part cells are checked against a six-character number; header cells are checked
            // against their own text.
            const QString t = l == 0 || c == 0 ? cellule(l, c) : QStringLiteral("149.35");
            EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(t)) << l << "," << c;
        }
    const QRect derniere = g->visualRect(g->model()->index(2, 8));
    EXPECT_TRUE(g->viewport()->rect().contains(derniere)) << "the grid is clipped";
    // Part columns are a 9.8th of the grid's width, the title column a 5.8th.
    EXPECT_NEAR(g->columnWidth(0) * 5.8, g->columnWidth(1) * 9.8, 9.8);
    // The adjuster sits over the current column's title cell and the edit box over its length
    // cell.
    for (int c : {3, 6}) {
        choisit(2, c);
        EXPECT_EQ(panneau->defRoue()->geometry(), g->visualRect(g->model()->index(0, c))) << c;
        EXPECT_EQ(panneau->texte2()->geometry(), g->visualRect(g->model()->index(2, c))) << c;
    }
}
