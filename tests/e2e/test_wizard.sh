# A whole new file typed in on a real terminal: from the start screen through
# choice 0 and every wizard screen to the end of the run, then the file's bytes.
source "$(dirname "$0")/lib.sh"

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"

# answer PROMPT TEXT: waits until the screen shows PROMPT, then types TEXT and Enter.
answer() {
  e2e_wait_for "$1"
  [[ -n $2 ]] && e2e_type "$2"
  e2e_keys Enter
}

e2e_start "$run_dir"
e2e_wait_for "Premere un tasto per continuare..."
e2e_keys Space
answer "QUAL' E' LA SCELTA?" 0

e2e_wait_for "Nome del nuovo file?"
e2e_expect_row 12 "                            Nome del nuovo file?"
answer "Nome del nuovo file?" PROVA
answer "Intestazione" "TELAIO E2E"
answer "Numero dei nodi     ?" 2
answer "Numero delle aste    ?" 1
answer "Numero traversi orizzontali indeformabili ?" 0
answer "Numero tipi di sezioni ?" 1

e2e_wait_for " NODO  1 "
e2e_expect_row 3 "                                 NODO  1 "
answer "Ascissa e ordinata del nodo (m) (x,y)" "0,0"
answer "Codice di vincolo ( 3 caratteri ) :" 111
answer " NODO  2 " "5,0"
answer "Codice di vincolo ( 3 caratteri ) :" 0C1
answer "Costante elastica del vincolo cedevole:?" 2500

e2e_wait_for "Modulo di elasticit"
e2e_expect_row 12 "                     Modulo di elasticità (N/mm²)"
answer "Modulo di elasticit" 30000

answer "Forma della sezione tipo  1  (R=rettangolare,G=generica) ?" r
answer "base (m)" .3
answer "altezza (m)" .6

e2e_wait_for " ASTA  1 "
e2e_expect_row 9 " 1 -  0.30    0.60"
answer "Primo estremo" 1
answer "Secondo estremo" 2
answer "Tipo di asta ?" T
answer "Tipo di sezione" 1

e2e_wait_for "Numero di nodi in cui sono applicati carichi concentrati"
e2e_expect_row 3 "                       SCHEMA DI CARICO 1"
answer "Numero di nodi in cui sono applicati carichi concentrati" 1
answer "Numero di aste soggette a carico uniformemente distribuito" 0
answer "carico concentrato 1" 2
answer "Componente in direzione X della forza concentrata (kN)" 10
answer "Componente in direzione Y della forza concentrata (kN)" -20
answer "Coppia concentrata (kN" 0

e2e_wait_for "Altri schemi di carico (S/N)?"
e2e_expect_row 6 " ATTENZIONE "
e2e_type N
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "the program ended with status $status"
e2e_wait_for " CONTROLLARE CON UN EDITOR IL FILE CREATO"

expected="$E2E_WORK/expected"
printf 'TELAIO E2E\r\n 2 \r\n 1 \r\n 0 \r\n 1 \r\n' >"$expected"
printf ' 0 \r\n 0 \r\n111\r\n' >>"$expected"
printf ' 5 \r\n 0 \r\n0C1\r\n 2500 \r\n' >>"$expected"
printf ' 30000 \r\n' >>"$expected"
printf 'R\r\n .3 \r\n .6 \r\n' >>"$expected"
printf '1\r\n2\r\nT\r\n1\r\n' >>"$expected"
printf ' 1 \r\n 0 \r\n 2 \r\n 10 \r\n-20 \r\n 0 \r\n' >>"$expected"
cmp -- "$expected" "$run_dir/PROVA.QDX" ||
  e2e_fail "PROVA.QDX differs: $(od -c "$run_dir/PROVA.QDX" | head -n 20)"
[[ $(ls -A "$run_dir") == PROVA.QDX ]] || e2e_fail "the directory holds more than PROVA.QDX: $(ls -A "$run_dir")"

echo "PASS: wizard"
