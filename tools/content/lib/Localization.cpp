/*
 * Holds the texts of the game in five languages and writes them out as one CSV table, with a key
 * column followed by one column per language. The two tables are tied together by position alone:
 * the header comes from the language list, and the cells of a row come from its texts in the order
 * they stand. LocalizationCsv joins both, passing each name, key and text through CsvField so that
 * commas inside a sentence don't split a cell. Nothing here changes after it is built, so repeated
 * calls give the same text, and BuildContent writes that text to two places.
 */
#include "tools/content/lib/Localization.h"

namespace content {

// Texts use "\\n" (backslash, n) where a line break is wanted: the game's reader turns it into one.
// "{0}" is replaced by the game; numbers and names are highlighted with the green colour tag.

const std::vector<std::string>& LocalizationLanguages() {
    // The order here is the order of the CSV columns, and every row below must list its texts in
    // the same order. To add a language, append its name here and its text at the end of every
    // row. Inserting or swapping a name without doing the same in all the rows would put texts
    // under the wrong language, and nothing in this code would notice, because the names and the
    // texts are never compared.
    static const std::vector<std::string> languages = {"English", "French", "Spanish", "German",
                                                       "Indonesian"};
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return languages;
}

// Returns the whole table in the order it is written to the CSV. Like the language list, it is a
// local static: C++ builds it once, on the first call, even if several threads arrive together,
// and later calls only hand out the same reference. Keys are not checked for duplicates; a key
// entered twice would simply produce two lines in the file, so look for an existing key before
// adding one.
const std::vector<LocalizationRow>& LocalizationRows() {
    // Each row is a key and then the texts in English, French, Spanish, German and Indonesian.
    // Leaving out a text in the middle moves the later ones a column to the left, so a text that
    // is still untranslated needs a placeholder, not a gap. Long texts are split into adjacent
    // literals, which the compiler joins with nothing between them: the space at the end of the
    // first piece is part of the sentence, and a comma between the pieces would make two cells of
    // one text. Keep "{0}" and the colour tags whole in every translation, since they are copied
    // to the file as they stand.
    static const std::vector<LocalizationRow> rows = {
        // ---- Songs and downloads ----
        {"CANT_LOAD_SONG",
         {"Can't load this song", "Impossible de charger ce morceau", "No se puede cargar esta canción",
          "Dieser Song kann nicht geladen werden", "Lagu ini tidak dapat dimuat"}},
        {"DOWNLOAD_FAILED",
         {"Download failed.\\nPlease check your connection and try again.",
          "Le téléchargement a échoué.\\nVérifie ta connexion et réessaie.",
          "La descarga ha fallado.\\nRevisa tu conexión e inténtalo de nuevo.",
          "Download fehlgeschlagen.\\nBitte prüfe deine Verbindung und versuche es erneut.",
          "Unduhan gagal.\\nPeriksa koneksimu dan coba lagi."}},
        {"MISSING_SONG_FILE",
         {"The file of this song can no longer be found:", "Le fichier de ce morceau est introuvable :",
          "Ya no se encuentra el archivo de esta canción:", "Die Datei dieses Songs wurde nicht gefunden:",
          "Berkas lagu ini tidak ditemukan lagi:"}},
        {"BEST_X", {"Best: {0}", "Record : {0}", "Récord: {0}", "Bestwert: {0}", "Terbaik: {0}"}},
        {"NEW_SONG_CAN_UNLOCK",
         {"A new song is waiting for you!", "Un nouveau morceau t'attend !", "¡Una nueva canción te espera!",
          "Ein neuer Song wartet auf dich!", "Lagu baru menantimu!"}},
        {"SONG_NEED_IMPROVE",
         {"Play it again and earn more stars!", "Rejoue-le et gagne plus d'étoiles !",
          "¡Vuelve a jugarla y gana más estrellas!", "Spiel ihn noch einmal und hol dir mehr Sterne!",
          "Mainkan lagi dan raih lebih banyak bintang!"}},
        {"SONG_UNLOCKED",
         {"Song unlocked!", "Morceau débloqué !", "¡Canción desbloqueada!", "Song freigeschaltet!",
          "Lagu terbuka!"}},
        // ---- Continue ----
        {"NEED_MORE_SCORE",
         {"Only {0} more points\\nto beat your best score!", "Plus que {0} points\\npour battre ton record !",
          "¡Solo {0} puntos más\\npara superar tu récord!", "Nur noch {0} Punkte\\nbis zu deinem Rekord!",
          "Tinggal {0} poin lagi\\nuntuk memecahkan rekormu!"}},
        {"CONTINUE_TEXT",
         {"So close!\\nKeep the rhythm going?", "Si près du but !\\nOn continue en rythme ?",
          "¡Muy cerca!\\n¿Sigues al ritmo?", "So knapp!\\nWeiter im Takt?",
          "Hampir saja!\\nLanjutkan iramanya?"}},
        // ---- Own music ----
        {"FAILED_LOAD_FOLDER",
         {"Can't open this folder: ", "Impossible d'ouvrir ce dossier : ", "No se puede abrir esta carpeta: ",
          "Dieser Ordner kann nicht geöffnet werden: ", "Folder ini tidak dapat dibuka: "}},
        {"ASK_IMPORT",
         {"Do you want to import this song?", "Veux-tu importer ce morceau ?",
          "¿Quieres importar esta canción?", "Möchtest du diesen Song importieren?",
          "Ingin mengimpor lagu ini?"}},
        {"IMPORTING",
         {"Importing...", "Importation...", "Importando...", "Wird importiert...", "Mengimpor..."}},
        {"SUCCESSFULLY",
         {"Imported successfully!", "Importé avec succès !", "¡Importada con éxito!",
          "Erfolgreich importiert!", "Berhasil diimpor!"}},
        // ---- Shop and rewards ----
        {"NEED_MORE_DIAMONDS",
         {"You need <color='#00E031'>{0}</color> more diamonds",
          "Il te manque <color='#00E031'>{0}</color> diamants",
          "Te faltan <color='#00E031'>{0}</color> diamantes",
          "Dir fehlen <color='#00E031'>{0}</color> Diamanten",
          "Kamu butuh <color='#00E031'>{0}</color> berlian lagi"}},
        {"PURCHASE_SUCCESS",
         {"Purchase complete.\\nThank you!", "Achat effectué.\\nMerci !", "Compra completada.\\n¡Gracias!",
          "Kauf abgeschlossen.\\nVielen Dank!", "Pembelian berhasil.\\nTerima kasih!"}},
        {"X_DIAMONDS", {"10 Diamonds", "10 diamants", "10 diamantes", "10 Diamanten", "10 Berlian"}},
        {"FREE", {"Free", "Gratuit", "Gratis", "Gratis", "Gratis"}},
        {"THEME", {"Theme", "Thème", "Tema", "Thema", "Tema"}},
        {"THEME0_NAME", {"Sunrise", "Aurore", "Amanecer", "Morgenrot", "Fajar"}},
        {"THEME1_NAME", {"Ocean", "Océan", "Océano", "Ozean", "Samudra"}},
        {"THEME2_NAME", {"Forest", "Forêt", "Bosque", "Wald", "Hutan"}},
        {"THEME3_NAME", {"Neon City", "Ville néon", "Ciudad neón", "Neonstadt", "Kota Neon"}},
        {"THEME4_NAME", {"Desert", "Désert", "Desierto", "Wüste", "Gurun"}},
        {"THEME5_NAME", {"Aurora", "Aurore boréale", "Aurora boreal", "Polarlicht", "Aurora"}},
        {"THEME6_NAME", {"Candy", "Bonbons", "Caramelo", "Zuckerland", "Permen"}},
        {"THEME7_NAME", {"Galaxy", "Galaxie", "Galaxia", "Galaxie", "Galaksi"}},
        {"REWARD_VIDEO_UNAVAILABLE",
         {"No video is available right now.\\nPlease try again later.",
          "Aucune vidéo n'est disponible pour le moment.\\nRéessaie plus tard.",
          "No hay ningún vídeo disponible ahora.\\nInténtalo más tarde.",
          "Gerade ist kein Video verfügbar.\\nBitte versuche es später noch einmal.",
          "Belum ada video yang tersedia.\\nSilakan coba lagi nanti."}},
        // ---- Achievements ----
        {"NEW_CHALLENGE",
         {"New challenge!", "Nouveau défi !", "¡Nuevo desafío!", "Neue Herausforderung!", "Tantangan baru!"}},
        {"NEW_CHALLENGE_DESC",
         {"You unlocked <color='#00E031'>{0}</color> songs!\\nWatch out: decoy tiles now join your runs.",
          "Tu as débloqué <color='#00E031'>{0}</color> morceaux !\\nAttention : des dalles pièges rejoignent "
          "tes parties.",
          "¡Has desbloqueado <color='#00E031'>{0}</color> canciones!\\nCuidado: ahora aparecen baldosas "
          "trampa.",
          "Du hast <color='#00E031'>{0}</color> Songs freigeschaltet!\\nAchtung: Jetzt gibt es "
          "Täuschungsfelder.",
          "Kamu membuka <color='#00E031'>{0}</color> lagu!\\nAwas: kini ada ubin jebakan di permainanmu."}},
        {"DAILY_QUEST", {"Daily quest", "Quête du jour", "Misión diaria", "Tagesaufgabe", "Misi harian"}},
        {"LOGIN_1ST",
         {"Log in with Facebook", "Connecte-toi avec Facebook", "Inicia sesión con Facebook",
          "Mit Facebook anmelden", "Masuk dengan Facebook"}},
        {"SCORE_100",
         {"Score 100 in a song", "Marque 100 points sur un morceau", "Consigue 100 puntos en una canción",
          "Erreiche 100 Punkte in einem Song", "Raih skor 100 di satu lagu"}},
        {"SCORE_250",
         {"Score 250 in a song", "Marque 250 points sur un morceau", "Consigue 250 puntos en una canción",
          "Erreiche 250 Punkte in einem Song", "Raih skor 250 di satu lagu"}},
        {"SCORE_500",
         {"Score 500 in a song", "Marque 500 points sur un morceau", "Consigue 500 puntos en una canción",
          "Erreiche 500 Punkte in einem Song", "Raih skor 500 di satu lagu"}},
        {"SCORE_1000",
         {"Score 1000 in a song", "Marque 1000 points sur un morceau", "Consigue 1000 puntos en una canción",
          "Erreiche 1000 Punkte in einem Song", "Raih skor 1000 di satu lagu"}},
        {"STARS_1",
         {"Get 3 stars in a song", "Obtiens 3 étoiles sur un morceau", "Consigue 3 estrellas en una canción",
          "Hol dir 3 Sterne in einem Song", "Dapatkan 3 bintang di satu lagu"}},
        {"STARS_10",
         {"Get 3 stars in 10 songs", "Obtiens 3 étoiles sur 10 morceaux",
          "Consigue 3 estrellas en 10 canciones", "Hol dir 3 Sterne in 10 Songs",
          "Dapatkan 3 bintang di 10 lagu"}},
        {"STARS_ALL",
         {"Get 3 stars in every song", "Obtiens 3 étoiles sur tous les morceaux",
          "Consigue 3 estrellas en todas las canciones", "Hol dir 3 Sterne in allen Songs",
          "Dapatkan 3 bintang di semua lagu"}},
        {"UNLOCK_SONG_5",
         {"Unlock 5 songs", "Débloque 5 morceaux", "Desbloquea 5 canciones", "Schalte 5 Songs frei",
          "Buka 5 lagu"}},
        {"UNLOCK_SONG_10",
         {"Unlock 10 songs", "Débloque 10 morceaux", "Desbloquea 10 canciones", "Schalte 10 Songs frei",
          "Buka 10 lagu"}},
        {"UNLOCK_SONG_ALL",
         {"Unlock every song", "Débloque tous les morceaux", "Desbloquea todas las canciones",
          "Schalte alle Songs frei", "Buka semua lagu"}},
        {"PERFECT_10",
         {"10 perfect landings in a row", "10 atterrissages parfaits d'affilée",
          "10 aterrizajes perfectos seguidos", "10 perfekte Landungen in Folge",
          "10 pendaratan sempurna berturut-turut"}},
        {"UNLOCK_BALL_5",
         {"Collect 5 balls", "Collectionne 5 balles", "Consigue 5 bolas", "Sammle 5 Kugeln",
          "Kumpulkan 5 bola"}},
        {"UNLOCK_BALL_10",
         {"Collect 10 balls", "Collectionne 10 balles", "Consigue 10 bolas", "Sammle 10 Kugeln",
          "Kumpulkan 10 bola"}},
        {"UNLOCK_BALL_ALL",
         {"Collect every ball", "Collectionne toutes les balles", "Consigue todas las bolas",
          "Sammle alle Kugeln", "Kumpulkan semua bola"}},
        {"UNLOCK_THEME_2",
         {"Unlock 2 themes", "Débloque 2 thèmes", "Desbloquea 2 temas", "Schalte 2 Themen frei",
          "Buka 2 tema"}},
        {"UNLOCK_THEME_ALL",
         {"Unlock every theme", "Débloque tous les thèmes", "Desbloquea todos los temas",
          "Schalte alle Themen frei", "Buka semua tema"}},
        {"RETRY_50",
         {"Play again 50 times", "Rejoue 50 fois", "Vuelve a jugar 50 veces", "Spiel 50-mal erneut",
          "Main lagi 50 kali"}},
        {"RETRY_100",
         {"Play again 100 times", "Rejoue 100 fois", "Vuelve a jugar 100 veces", "Spiel 100-mal erneut",
          "Main lagi 100 kali"}},
        {"REVIVE_20",
         {"Continue 20 times", "Continue 20 fois", "Continúa 20 veces", "Setze 20-mal fort",
          "Lanjutkan 20 kali"}},
        {"REVIVE_50",
         {"Continue 50 times", "Continue 50 fois", "Continúa 50 veces", "Setze 50-mal fort",
          "Lanjutkan 50 kali"}},
        {"HIGHEST_SCORE",
         {"Reach number 1 on a leaderboard", "Atteins la 1re place d'un classement",
          "Llega al puesto 1 de una clasificación", "Erreiche Platz 1 einer Bestenliste",
          "Raih peringkat 1 di papan peringkat"}},
        {"FB_SHARE",
         {"Share on Facebook", "Partage sur Facebook", "Comparte en Facebook", "Auf Facebook teilen",
          "Bagikan di Facebook"}},
        {"TWITTER_SHARE",
         {"Share on Twitter", "Partage sur Twitter", "Comparte en Twitter", "Auf Twitter teilen",
          "Bagikan di Twitter"}},
        // ---- Settings ----
        {"ON", {"On", "Activé", "Activado", "An", "Aktif"}},
        {"OFF", {"Off", "Désactivé", "Desactivado", "Aus", "Mati"}},
        // ---- Common labels of the screens ----
        {"PLAY", {"Play", "Jouer", "Jugar", "Spielen", "Main"}},
        {"TAP_TO_PLAY",
         {"Tap to play", "Touche pour jouer", "Toca para jugar", "Tippen zum Spielen", "Ketuk untuk main"}},
        {"CONTINUE", {"Continue", "Continuer", "Continuar", "Weiter", "Lanjutkan"}},
        {"NO_THANKS", {"No, thanks", "Non merci", "No, gracias", "Nein, danke", "Tidak, terima kasih"}},
        {"RETRY", {"Retry", "Rejouer", "Reintentar", "Nochmal", "Ulangi"}},
        {"HOME", {"Home", "Accueil", "Inicio", "Start", "Beranda"}},
        {"CLOSE", {"Close", "Fermer", "Cerrar", "Schließen", "Tutup"}},
        {"OK", {"OK", "OK", "Aceptar", "OK", "Oke"}},
        {"LOADING", {"Loading...", "Chargement...", "Cargando...", "Wird geladen...", "Memuat..."}},
        {"SCORE", {"Score", "Score", "Puntuación", "Punkte", "Skor"}},
        {"BEST", {"Best", "Record", "Récord", "Bestwert", "Terbaik"}},
        {"SONGS", {"Songs", "Morceaux", "Canciones", "Songs", "Lagu"}},
        {"BALLS", {"Balls", "Balles", "Bolas", "Kugeln", "Bola"}},
        {"THEMES", {"Themes", "Thèmes", "Temas", "Themen", "Tema"}},
        {"SHOP", {"Shop", "Boutique", "Tienda", "Shop", "Toko"}},
        {"ACHIEVEMENTS", {"Achievements", "Succès", "Logros", "Erfolge", "Pencapaian"}},
        {"DAILY_GIFT", {"Daily gift", "Cadeau du jour", "Regalo diario", "Tagesgeschenk", "Hadiah harian"}},
        {"FREE_GIFTS",
         {"Free gifts", "Cadeaux gratuits", "Regalos gratis", "Gratisgeschenke", "Hadiah gratis"}},
        {"LEADERBOARD", {"Leaderboard", "Classement", "Clasificación", "Bestenliste", "Papan peringkat"}},
        {"SETTINGS", {"Settings", "Réglages", "Ajustes", "Einstellungen", "Pengaturan"}},
        {"MUSIC", {"Music", "Musique", "Música", "Musik", "Musik"}},
        {"SOUND", {"Sound", "Son", "Sonido", "Ton", "Suara"}},
        {"LANGUAGE", {"Language", "Langue", "Idioma", "Sprache", "Bahasa"}},
        {"CLAIM", {"Claim", "Récupérer", "Reclamar", "Abholen", "Ambil"}},
        {"UNLOCK", {"Unlock", "Débloquer", "Desbloquear", "Freischalten", "Buka"}},
        {"WATCH_VIDEO",
         {"Watch a video", "Regarder une vidéo", "Ver un vídeo", "Video ansehen", "Tonton video"}},
        {"REMOVE_ADS",
         {"Remove ads", "Supprimer les pubs", "Quitar anuncios", "Werbung entfernen", "Hapus iklan"}},
        {"RESTORE_PURCHASES",
         {"Restore purchases", "Restaurer les achats", "Restaurar compras", "Käufe wiederherstellen",
          "Pulihkan pembelian"}},
        {"RATE_US",
         {"Enjoying the game?\\nPlease rate us!", "Tu aimes le jeu ?\\nDonne-nous une note !",
          "¿Te gusta el juego?\\n¡Valóranos!", "Gefällt dir das Spiel?\\nBitte bewerte uns!",
          "Suka permainannya?\\nBeri kami nilai!"}},
        {"LATER", {"Later", "Plus tard", "Más tarde", "Später", "Nanti"}},
        {"TIPS",
         {"Slide left and right to land on every tile, right on the beat!",
          "Glisse à gauche et à droite pour atterrir sur chaque dalle, en rythme !",
          "¡Desliza a izquierda y derecha para caer en cada baldosa al ritmo!",
          "Wische nach links und rechts und lande im Takt auf jedem Feld!",
          "Geser ke kiri dan kanan untuk mendarat di setiap ubin, tepat di ketukan!"}},
    };
    return rows;
}

// Returns the text as one CSV cell, in the usual quoting style: a text with a comma, a double
// quote or a line break is wrapped in double quotes, and quotes inside it are doubled. So No,
// thanks becomes "No, thanks", and say "hi" becomes "say ""hi""". Other text comes back unchanged,
// including an empty one, which gives an empty cell. Spaces at the ends neither cause quoting nor
// get trimmed, which matters for FAILED_LOAD_FOLDER, whose texts end in a space.
std::string CsvField(const std::string& text) {
    // Only real line break characters count here. The break marks in the table are a backslash and
    // the letter n, two ordinary characters, so they don't cause quoting and each row stays on one
    // line of the file. The apostrophes in the colour tags need no quoting either, which is why
    // those tags can stand in a cell without doubling.
    bool quote = text.find_first_of(",\"\r\n") != std::string::npos;
    if (!quote) return text;
    std::string out = "\"";
    // Goes through the text byte by byte. That is sound for UTF-8, where all the bytes of an
    // accented letter are 128 or higher and so can't be mistaken for a quote.
    for (char c : text) {
        // Adds the extra quote first, and the line below then adds the character itself, so a
        // reader can tell a quote in the text from the one that ends the cell.
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Builds the complete file as one string: the header line, then one line per row. The row BEST_X,
// for example, becomes BEST_X,Best: {0},Record : {0},Récord: {0},Bestwert: {0},Terbaik: {0} with
// no quotes at all, while NO_THANKS gets quotes around four of its five texts and leaves the
// French Non merci bare.
std::string LocalizationCsv() {
    // The first cell has no comma before it, and every later cell brings its own, so no line ends
    // in a stray comma.
    std::string csv = "Key";
    // Gives the header Key,English,French,Spanish,German,Indonesian. A language added to the list
    // appears here without a change to this function.
    for (const std::string& lang : LocalizationLanguages()) csv += "," + CsvField(lang);
    for (const LocalizationRow& row : LocalizationRows()) {
        // The line break goes in front of each row because the header, and each row after it, is
        // left open. This way there is no empty line between rows.
        csv += "\n" + CsvField(row.key);
        // Writes as many cells as the row has texts, whatever the length of the header, so it is
        // the table that must keep the two equal.
        for (const std::string& text : row.texts) csv += "," + CsvField(text);
    }
    // Closes the last line, which the loop leaves open. With an empty table this would close the
    // header line instead. The breaks are single line feeds, and they stay so on disk because
    // WriteFile in ContentBuilder.cpp opens its files in binary mode.
    return csv + "\n";
}

}  // namespace content
