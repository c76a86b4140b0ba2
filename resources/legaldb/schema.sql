-- The prebuilt legal database. The application only reads it; pvx_legaldb_builder creates it from
-- this file and the JSON Lines sources.
--
-- Full-text tokenizer: unicode61 with remove_diacritics 2. It splits on Unicode letters and
-- digits, so Hungarian (ő, ű), German (ä, ß), Polish (ą, ł, ż) and Cyrillic words are whole
-- tokens, and it folds case for all of these scripts (КОДЕКС finds кодекс). Diacritics are
-- removed from Latin letters on both sides: a search typed or recognised without accents
-- ("karterites", "Kundigung") still finds "kártérítés" and "Kündigung"; the cost is that a few
-- Hungarian pairs such as kor/kór meet, which the ranking and the phrase search make up for.
-- Letters that are not a base letter plus a mark (ł, ß) stay as they are, and so do Cyrillic
-- letters (й is not и, ё is not е). Form 2 also folds Latin letters that carry more than one
-- mark, which form 1 leaves alone. No stemmer: none fits four languages at once.

CREATE TABLE jurisdictions (
    id    INTEGER PRIMARY KEY,
    code  TEXT NOT NULL UNIQUE,
    name  TEXT NOT NULL
);

CREATE TABLE legal_codes (
    id               INTEGER PRIMARY KEY,
    jurisdiction_id  INTEGER NOT NULL REFERENCES jurisdictions(id),
    code             TEXT NOT NULL,
    name             TEXT NOT NULL,
    year             INTEGER,
    source           TEXT,
    licence          TEXT,
    UNIQUE (jurisdiction_id, code)
);
CREATE INDEX legal_codes_code ON legal_codes(code);

-- search_label ("Ptk 6:519") makes a citation such as "Ptk. 6:519. §" find its own paragraph.
CREATE TABLE paragraphs (
    id                INTEGER PRIMARY KEY,
    legal_code_id     INTEGER NOT NULL REFERENCES legal_codes(id),
    paragraph_number  TEXT,
    title             TEXT,
    content           TEXT NOT NULL,
    section           TEXT,
    content_original  TEXT,
    search_label      TEXT NOT NULL
);
CREATE INDEX paragraphs_legal_code ON paragraphs(legal_code_id);

-- External content: the index keeps no second copy of the texts. Its rowid is paragraphs.id and
-- its third column (index 2) is the paragraph text that snippets are cut from.
CREATE VIRTUAL TABLE paragraphs_fts USING fts5(
    search_label, title, content,
    content = 'paragraphs', content_rowid = 'id',
    tokenize = 'unicode61 remove_diacritics 2'
);

CREATE TABLE legal_glossary (
    id              INTEGER PRIMARY KEY,
    term            TEXT NOT NULL,
    category        TEXT NOT NULL,
    translation_hu  TEXT,
    translation_en  TEXT,
    translation_de  TEXT,
    translation_pl  TEXT,
    description_hu  TEXT,
    description_en  TEXT,
    description_de  TEXT,
    description_pl  TEXT,
    related_terms   TEXT,
    jurisdictions   TEXT,
    legal_systems   TEXT
);
CREATE INDEX legal_glossary_category_term ON legal_glossary(category, term);
CREATE INDEX legal_glossary_term ON legal_glossary(term);

CREATE VIRTUAL TABLE legal_glossary_fts USING fts5(
    term,
    translation_hu, translation_en, translation_de, translation_pl,
    description_hu, description_en, description_de, description_pl,
    related_terms,
    content = 'legal_glossary', content_rowid = 'id',
    tokenize = 'unicode61 remove_diacritics 2'
);

-- The cross-reference window's bridge between English and Hungarian (our own table, from
-- crossref_bridge.jsonl): a UCC section's title keyword (or a phrase of its title words) leads to
-- Hungarian terms, the stem of a Hungarian title word to English terms. Each target term is
-- searched as a prefix, or as a whole word when it begins with "=". A term without targets is a word
-- known to carry no subject. The targets of a term are joined by "|", in the order of the source file.
CREATE TABLE crossref_bridge (
    id        INTEGER PRIMARY KEY,
    language  TEXT NOT NULL,
    term      TEXT NOT NULL,
    targets   TEXT NOT NULL,
    UNIQUE (language, term)
);

CREATE TABLE case_patterns (
    pattern_id          TEXT PRIMARY KEY,
    case_type           TEXT NOT NULL,
    jurisdiction        TEXT NOT NULL,
    title               TEXT NOT NULL,
    violation_pattern   TEXT NOT NULL,
    hierarchy_conflict  TEXT NOT NULL,
    self_contradiction  TEXT,
    maxims              TEXT,
    decision_essence    TEXT NOT NULL,
    applicable_to       TEXT NOT NULL,
    source              TEXT NOT NULL,
    key_sentence        TEXT
);

-- Ranking: a hit in the citation label counts far more than one in the text, so that a citation
-- such as "UCC-A3 3-104" puts that section above the sections that merely refer to it (with a
-- weight of 8 it came second in the statute data); the heading counts a little more than the
-- text. The glossary ranks the term itself well above its translations and those above the
-- descriptions and related terms, so that a term's own entry comes first: with the term at 10 and
-- related terms at 2, a one-word term such as "Societas" fell behind the longer terms that begin
-- with it and name it among their related terms.
INSERT INTO paragraphs_fts(paragraphs_fts, rank) VALUES ('rank', 'bm25(50.0, 3.0, 1.0)');
INSERT INTO legal_glossary_fts(legal_glossary_fts, rank)
    VALUES ('rank', 'bm25(20.0, 4.0, 4.0, 4.0, 4.0, 1.0, 1.0, 1.0, 1.0, 1.0)');
