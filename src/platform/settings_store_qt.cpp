/*
 * Implements the settings store on QSettings, and both factories hand a QSettings object to a
 * ReglagesQt that owns it. Reading scans the section's keys for a case-insensitive match and
 * prefers the exact spelling. When only a variant spelling is found, lit rewrites the value under
 * the caller's spelling through ecrit, which deletes the other spellings before setting the value.
 * Each call opens and closes its own section group.
 */
#include "platform/settings_store.h"

#include <QSettings>
#include <QString>

namespace {

class ReglagesQt : public Reglages {
  public:
    explicit ReglagesQt(std::unique_ptr<QSettings> s) : s_(std::move(s)) {}

    std::string lit(const std::string &section, const std::string &cle) override {
        const QString voulu = QString::fromStdString(cle);
        s_->beginGroup(QString::fromStdString(section));
        QString trouve;
        for (const QString &k : s_->childKeys()) {
            // With keys "Taille" and "TAILLE" and a request for "taille", neither is exact, so the
            // last match in childKeys order is used.
            if (k.compare(voulu, Qt::CaseInsensitive) == 0) {
                trouve = k;
                if (k == voulu) break; // the normal spelling wins over a variant
            }
        }
        QString valeur;
        // An empty trouve means no key matched, and the value stays empty text.
        if (!trouve.isEmpty()) valeur = s_->value(trouve).toString();
        // The group is closed before ecrit, because ecrit opens the section again and beginGroup
        // would otherwise nest it inside itself.
        s_->endGroup();
        // Keep a single spelling in the store.
        if (!trouve.isEmpty() && trouve != voulu) ecrit(section, cle, valeur.toStdString());
        return valeur.toStdString();
    }

    void ecrit(const std::string &section, const std::string &cle, const std::string &valeur) override {
        const QString voulu = QString::fromStdString(cle);
        s_->beginGroup(QString::fromStdString(section));
        for (const QString &k : s_->childKeys())
            if (k != voulu && k.compare(voulu, Qt::CaseInsensitive) == 0) s_->remove(k);
        s_->setValue(voulu, QString::fromStdString(valeur));
        s_->endGroup();
    }

    void synchronise() override { s_->sync(); }

  private:
    std::unique_ptr<QSettings> s_;
};

} // namespace

std::unique_ptr<Reglages> reglagesUtilisateur() {
    return std::make_unique<ReglagesQt>(
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ZELMARO"),
                                    QStringLiteral("ZELMARO")));
}

std::unique_ptr<Reglages> reglagesFichier(const std::string &cheminIni) {
    return std::make_unique<ReglagesQt>(
        std::make_unique<QSettings>(QString::fromStdString(cheminIni), QSettings::IniFormat));
}
