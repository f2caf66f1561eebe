# What a file holds survives the program on a real terminal:
# 1. an unchanged edit of a file with quoted values (a heading with a comma,
#    decimal commas) writes it back byte for byte, and a second open shows the
#    same tables;
# 2. a wizard stopped (SIGINT) at its first load-case prompt leaves a file that
#    the edit opens with a notice and finishes through the load cases; the
#    finished file then opens normally and saves again unchanged.
source "$(dirname "$0")/lib.sh"

# open_first_file DIR: the start screen, then choice 1 (the only file of DIR).
open_first_file() {
  e2e_start "$1"
  e2e_wait_for "Premere un tasto per continuare..."
  e2e_keys Space
  e2e_answer "QUAL' E' LA SCELTA? " 1
}

expect_clean_exit() {
  local status
  status=$(e2e_wait_exit)
  [[ $status == 0 ]] || e2e_fail "the program ended with status $status"
}

# save_after_one_case: at the nodal loads of the only load case, Enter through
# both of its lists and at the menu; the run ends well.
save_after_one_case() {
  e2e_wait_for "INVIO - Lascia"
  e2e_keys Enter
  e2e_next "CARICHI CONCENTRATI SUI NODI" "CARICHI DISTRIBUITI SULLE ASTE"
  e2e_wait_for "INVIO - Lascia"
  e2e_keys Enter
  e2e_next "CARICHI DISTRIBUITI SULLE ASTE" "Si vuole Aggiungere,Eliminare o Modificare uno schema di carico ?"
  e2e_keys Enter
  expect_clean_exit
}

# --- 1. quoted values ------------------------------------------------------
quoted_dir="$E2E_WORK/quoted"
mkdir -p "$quoted_dir"
quoted="$quoted_dir/QUOTATO.QDX"
printf '%s\r\n' '"Telaio, due piani"' " 2 " " 1 " " 0 " " 1 " \
  0 0 111 '"4,5"' 0 011 \
  30000 R '"0,3"' '"0,5"' \
  1 2 T 1 \
  " 1 " " 0 " " 2 " " 10 " "-20 " " 0 " >"$quoted"
original="$E2E_WORK/QUOTATO.original"
cp "$quoted" "$original"

# unchanged_edit SCREENS: Enter through a whole review (scope T); the node,
# section and nodal-load lists are appended to the file SCREENS.
unchanged_edit() {
  local screens=$1
  open_first_file "$quoted_dir"
  e2e_answer "Gestire Tutto o solo gli Schemi di carico (T/S) " T
  e2e_wait_for "INTESTAZIONE"
  e2e_screen | grep -qF "Telaio, due piani" || e2e_fail "the heading is not shown whole"
  e2e_keys Enter
  e2e_next "INTESTAZIONE" "COSTANTE ELASTICA"
  e2e_wait_for "INVIO - Lascia"
  e2e_screen >>"$screens"
  e2e_keys Enter
  e2e_next "COSTANTE ELASTICA" "NODI COLLEGATI DAL TRAVERSO"
  e2e_wait_for "INVIO - Lascia"
  e2e_keys Enter
  e2e_next "NODI COLLEGATI DAL TRAVERSO" "Modulo di elasticit"
  e2e_keys Enter
  e2e_next "Modulo di elasticit" "MOM.D'INERZIA"
  e2e_wait_for "INVIO - Lascia"
  e2e_screen >>"$screens"
  e2e_keys Enter
  e2e_next "MOM.D'INERZIA" "COST.DI SOTTOFONDO"
  e2e_wait_for "INVIO - Lascia"
  e2e_keys Enter
  e2e_next "COST.DI SOTTOFONDO" "CARICHI CONCENTRATI SUI NODI"
  e2e_wait_for "INVIO - Lascia"
  e2e_screen >>"$screens"
  save_after_one_case
}

unchanged_edit "$E2E_WORK/first.screens"
cmp -s "$original" "$quoted" || {
  diff <(cat -A "$original") <(cat -A "$quoted") >&2 || true
  e2e_fail "an unchanged edit changed the file with quoted values"
}
grep -qF "4,5" "$E2E_WORK/first.screens" || e2e_fail "the node list does not show the abscissa 4,5"
grep -qF "0,3" "$E2E_WORK/first.screens" || e2e_fail "the section list does not show the base 0,3"
unchanged_edit "$E2E_WORK/second.screens"
cmp -s "$E2E_WORK/first.screens" "$E2E_WORK/second.screens" || {
  diff "$E2E_WORK/first.screens" "$E2E_WORK/second.screens" >&2 || true
  e2e_fail "the second open shows other tables"
}
cmp -s "$original" "$quoted" || e2e_fail "the second unchanged edit changed the file"
echo "PASS: quoted values survive an unchanged edit"

# --- 2. a stopped wizard, finished through the edit ------------------------
wizard_dir="$E2E_WORK/wizard"
mkdir -p "$wizard_dir"
stopped="$wizard_dir/FERMO.QDX"
e2e_start "$wizard_dir"
e2e_wait_for "Premere un tasto per continuare..."
e2e_keys Space
e2e_answer "QUAL' E' LA SCELTA?" 0
e2e_answer "Nome del nuovo file?" FERMO
e2e_answer "Intestazione" "TELAIO INTERROTTO"
e2e_answer "Numero dei nodi     ?" 2
e2e_answer "Numero delle aste    ?" 1
e2e_answer "Numero traversi orizzontali indeformabili ?" 0
e2e_answer "Numero tipi di sezioni ?" 1
e2e_answer "Ascissa e ordinata del nodo (m) (x,y)" "0,0"
e2e_answer "Codice di vincolo ( 3 caratteri ) :" 111
e2e_answer " NODO  2 " "5,0"
e2e_answer "Codice di vincolo ( 3 caratteri ) :" 011
e2e_answer "Modulo di elasticit" 30000
e2e_answer "Forma della sezione tipo  1  (R=rettangolare,G=generica) ?" r
e2e_answer "base (m)" .3
e2e_answer "altezza (m)" .6
e2e_answer "Primo estremo" 1
e2e_answer "Secondo estremo" 2
e2e_answer "Tipo di asta ?" T
e2e_answer "Tipo di sezione" 1
e2e_wait_for "Numero di nodi in cui sono applicati carichi concentrati"
kill -INT "$(e2e_program_pid)"
e2e_wait_exit >/dev/null
[[ -f $stopped ]] || e2e_fail "the stopped wizard left no file"
frame_part="$E2E_WORK/FERMO.frame"
cp "$stopped" "$frame_part"

open_first_file "$wizard_dir"
e2e_wait_for "IL FILE NON CONTIENE ALCUNO SCHEMA DI CARICO COMPLETO"
e2e_wait_for "Premere un tasto per continuare"
e2e_screen | grep -qF "(T/S)" && e2e_fail "the scope question was asked for a file without load cases"
e2e_keys Space
e2e_wait_for "Si vuole Aggiungere,Eliminare o Modificare uno schema di carico ?"
# Nothing but A is taken while there is no load case.
before=$(e2e_screen)
e2e_keys Enter
e2e_type E
if e2e_wait_screen_change "$before" 1; then e2e_fail "the menu took Enter or E without a load case"; fi
e2e_type A
e2e_wait_for "Copiare uno schema di carichi concentrati"
e2e_type N
e2e_answer "Numero di nodi in cui sono applicati carichi concentrati" 1
e2e_wait_for "carico concentrato 1"
e2e_type 2
e2e_keys Enter
e2e_answer "Componente in direzione X della forza concentrata (kN)" 10
e2e_answer "Componente in direzione Y della forza concentrata (kN)" -20
e2e_answer "Coppia concentrata (kN" 0
e2e_wait_for "Copiare uno schema di carichi distribuiti"
e2e_type N
e2e_answer "Numero di aste soggette a carico uniformemente distribuito" 0
e2e_wait_for "CARICHI CONCENTRATI SUI NODI"
e2e_expect_row 2 " SCHEMA DI CARICO  1 "
save_after_one_case

finished="$E2E_WORK/FERMO.finished"
cp "$stopped" "$finished"
# The frame part as the edit writes it: the text values (every line behind the
# counts, as this frame has no crossbeam) without the blanks of the wizard's
# number print form; then the typed case.
expected="$E2E_WORK/FERMO.expected"
{
  awk 'NR > 5 { sub(/^ +/, ""); sub(/ +\r$/, "\r") } { print }' "$frame_part"
  printf '%s\r\n' " 1 " " 0 " " 2 " " 10 " "-20 " " 0 "
} >"$expected"
cmp -s "$expected" "$finished" || {
  diff <(cat -A "$expected") <(cat -A "$finished") >&2 || true
  e2e_fail "the finished file is not the frame part and the typed load case"
}

# The finished file opens normally (the scope question) and saves unchanged.
open_first_file "$wizard_dir"
e2e_answer "Gestire Tutto o solo gli Schemi di carico (T/S) " S
e2e_wait_for "CARICHI CONCENTRATI SUI NODI"
save_after_one_case
cmp -s "$finished" "$stopped" || e2e_fail "the finished file changed on an unchanged edit"
[[ $(ls -A "$wizard_dir") == FERMO.QDX ]] || e2e_fail "other files in the directory: $(ls -A "$wizard_dir")"
echo "PASS: a stopped wizard's file is finished through the edit"
