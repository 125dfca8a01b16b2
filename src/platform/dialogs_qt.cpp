/*
 * Puts the Dialogues interface on Qt: file requests go to QFileDialog, messages and the two
 * three-way questions to QMessageBox, and the folder request to a NouveauChemin dialog, all
 * parented to one widget. The helpers turn a DemandeFichier into what Qt expects. The filter
 * "description|pattern" pairs become Qt's ";;" list, and the folder and proposed name become one
 * start path. A save answer gets the chosen filter's extension when the typed name has none. A
 * save request with its own title or starting pattern takes a separate non-native dialog, so its
 * file list can be widened.
 */
#include "platform/dialogs.h"
#include "platform/nouveau_chemin_dialog.h"
#include "platform/traduction_qt.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

// A text of the program as the interface shows it: the translation of a French
// text the code marks for translation, else the text itself.
QString texte(const std::string &francais) {
    return traduitTexte(francais);
}

// "Vielle (*.zlm)|*.zlm" -> "Vielle (*.zlm)"; several pairs become Qt's ";;" list.
QString filtreQt(const std::string &f) {
    // The whole filter is translated before it is split, and only the even parts (the
    // descriptions) are kept, since Qt reads the pattern from their parentheses. Example: "A
    // (*.zlm)|*.zlm|B (*.dxf)|*.dxf" becomes "A (*.zlm);;B (*.dxf)".
    const QStringList parts = texte(f).split(QLatin1Char('|'));
    QStringList descriptions;
    for (qsizetype i = 0; i < parts.size(); i += 2) descriptions << parts[i];
    return descriptions.join(QStringLiteral(";;"));
}

// A name typed without an extension takes the one of the chosen filter, as the
// save dialogs of most desktop programs do.
QString avecExtension(const QString &chemin, const QString &filtreChoisi) {
    const qsizetype slash = chemin.lastIndexOf(QLatin1Char('/'));
    // The dot is searched for only after the last '/', so "/tmp/v1.2/plan" still counts as having
    // no extension. With no slash, lastIndexOf gives -1 and the search starts at 0.
    if (chemin.indexOf(QLatin1Char('.'), slash + 1) >= 0) return chemin;
    const qsizetype etoile = filtreChoisi.indexOf(QStringLiteral("*."));
    if (etoile < 0) return chemin;
    QString ext;
    // The extension is the run of letters and digits after the first "*.": "Vielle (*.zlm)" gives
    // "zlm". A filter without "*." or with "*.*" yields nothing, and the path is returned
    // unchanged.
    for (qsizetype i = etoile + 2; i < filtreChoisi.size() && filtreChoisi[i].isLetterOrNumber(); ++i)
        ext += filtreChoisi[i];
    return ext.isEmpty() ? chemin : chemin + QLatin1Char('.') + ext;
}

// Keeps only the file name of the proposition, cut after its last '/' or '\' and trimmed, then
// puts it in d.dossier with exactly one '/'. Example: dossier "/home/a" and proposition
// "C:\x\plan.zlm " give "/home/a/plan.zlm". With no folder, the name alone is returned.
QString depart(const DemandeFichier &d) {
    QString dossier = QString::fromStdString(d.dossier);
    QString nom = QString::fromStdString(d.proposition);
    const qsizetype sep = std::max(nom.lastIndexOf(QLatin1Char('/')), nom.lastIndexOf(QLatin1Char('\\')));
    if (sep >= 0) nom = nom.mid(sep + 1);
    nom = nom.trimmed();
    if (dossier.isEmpty()) return nom;
    if (!dossier.endsWith(QLatin1Char('/'))) dossier += QLatin1Char('/');
    return dossier + nom;
}

class DialoguesQt : public Dialogues {
  public:
    explicit DialoguesQt(QWidget *parent) : parent_(parent) {}

    std::optional<std::string> ouvrirFichier(const DemandeFichier &d) override {
        // An empty path is Qt's answer to a cancelled dialog.
        const QString p = QFileDialog::getOpenFileName(parent_, QString(), depart(d), filtreQt(d.filtre));
        if (p.isEmpty()) return std::nullopt;
        return p.toStdString();
    }
    std::optional<std::string> enregistrerFichier(const DemandeFichier &d) override {
        // A title or a starting pattern sends the request to enregistrerDetaille; otherwise the
        // static dialog is used.
        if (!d.titre.empty() || !d.motifChoisi.empty()) return enregistrerDetaille(d);
        QString choisi;
        // choisi receives the filter the user left selected, which decides the extension added
        // below.
        const QString p = QFileDialog::getSaveFileName(parent_, QString(), depart(d), filtreQt(d.filtre), &choisi);
        if (p.isEmpty()) return std::nullopt;
        return avecExtension(p, choisi).toStdString();
    }
    void information(const std::string &message) override {
        QMessageBox::information(parent_, QStringLiteral("ZELMARO"), texte(message));
    }
    std::optional<std::string> nouveauChemin(const std::string &dossierPropose) override {
        NouveauChemin dlg(QString::fromStdString(dossierPropose), parent_);
        // An accepted dialog with an empty field is treated like a cancel.
        if (dlg.exec() != QDialog::Accepted || dlg.chemin().isEmpty()) return std::nullopt;
        return dlg.chemin().toStdString();
    }
    ReponseModifications questionModifications(const std::string &message) override {
        QMessageBox boite(QMessageBox::Warning, QStringLiteral("ZELMARO"), texte(message),
                          QMessageBox::NoButton, parent_);
        QPushButton *enregistrer =
            boite.addButton(QCoreApplication::translate("Zelmaro", "Enregistrer"), QMessageBox::AcceptRole);
        QPushButton *non = boite.addButton(QCoreApplication::translate("Zelmaro", "Ne pas enregistrer"),
                                           QMessageBox::DestructiveRole);
        QPushButton *annuler =
            boite.addButton(QCoreApplication::translate("Zelmaro", "Annuler"), QMessageBox::RejectRole);
        // Enter answers "Enregistrer". Escape or closing the box clicks annuler, so any answer
        // other than the first two buttons is Annuler.
        boite.setDefaultButton(enregistrer);
        boite.setEscapeButton(annuler);
        boite.exec();
        if (boite.clickedButton() == enregistrer) return ReponseModifications::Enregistrer;
        if (boite.clickedButton() == non) return ReponseModifications::NePasEnregistrer;
        return ReponseModifications::Annuler;
    }
    ReponseRecuperation questionRecuperation(const std::string &message) override {
        QMessageBox boite(QMessageBox::Question, QStringLiteral("ZELMARO"), texte(message),
                          QMessageBox::NoButton, parent_);
        QPushButton *recuperer =
            boite.addButton(QCoreApplication::translate("Dialogues", "Récupérer"), QMessageBox::AcceptRole);
        QPushButton *ignorer = boite.addButton(QCoreApplication::translate("Dialogues", "Ignorer"),
                                               QMessageBox::DestructiveRole);
        QPushButton *plusTard =
            boite.addButton(QCoreApplication::translate("Dialogues", "Plus tard"), QMessageBox::RejectRole);
        // Enter recovers. Escape or closing the box clicks plusTard, so the copy is kept whenever
        // the user does not choose.
        boite.setDefaultButton(recuperer);
        boite.setEscapeButton(plusTard);
        boite.exec();
        if (boite.clickedButton() == recuperer) return ReponseRecuperation::Recuperer;
        if (boite.clickedButton() == ignorer) return ReponseRecuperation::Ignorer;
        return ReponseRecuperation::PlusTard;
    }

  private:
    // A save dialog with its own title and starting filter, its file list in
    // columns wide enough to read whole.
    std::optional<std::string> enregistrerDetaille(const DemandeFichier &d) {
        QFileDialog dlg(parent_, texte(d.titre));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // A non-native dialog is made of Qt widgets, which is what lets findChildren below reach
        // its file list.
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setViewMode(QFileDialog::Detail);
        const QStringList filtres = filtreQt(d.filtre).split(QStringLiteral(";;"));
        dlg.setNameFilters(filtres);
        // Each filter containing the requested pattern gets selected, so the last match wins. An
        // empty motifChoisi leaves Qt's first filter.
        for (const QString &f : filtres)
            if (!d.motifChoisi.empty() && f.contains(QString::fromStdString(d.motifChoisi))) dlg.selectNameFilter(f);
        const QString chemin = depart(d);
        const qsizetype slash = chemin.lastIndexOf(QLatin1Char('/'));
        // The start path is split at its last '/': the folder becomes the directory, and the rest
        // becomes the proposed name (the whole path when there is no slash).
        if (slash >= 0) dlg.setDirectory(chemin.left(slash + 1));
        dlg.selectFile(chemin.mid(slash + 1));
        dlg.resize(960, 560);
        // Column 0 (the name) takes the spare width, and the other columns fit their contents, so
        // no column is cut.
        for (QTreeView *vue : dlg.findChildren<QTreeView *>()) {
            QHeaderView *h = vue->header();
            h->setStretchLastSection(false);
            h->setSectionResizeMode(QHeaderView::ResizeToContents);
            h->setSectionResizeMode(0, QHeaderView::Stretch);
        }
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return avecExtension(dlg.selectedFiles().front(), dlg.selectedNameFilter()).toStdString();
    }

    QWidget *parent_;
};

} // namespace

std::unique_ptr<Dialogues> dialoguesQt(void *parent) {
    // parent must be a QWidget or null, since it is cast back without a check.
    return std::make_unique<DialoguesQt>(static_cast<QWidget *>(parent));
}
