# The analysis from the command line: `--solve` and `--solve --csv` on every
# example (the same bytes twice, the CSV parsed and checked), the report on a
# real terminal, a mechanism refused with the check's findings (status 1), a
# missing file and a case the file does not have (status 2).
source "$(dirname "$0")/lib.sh"

examples="$E2E_SOURCE_DIR/examples"
run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"

solve_status() {
  local status=0
  "$E2E_PROGRAM" --solve "$@" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || status=$?
  echo "$status"
}

# The factorisation's library is loaded when a frame is solved, and only then.
loaded_libraries() { LD_DEBUG=files "$E2E_PROGRAM" "$@" 2>&1 >/dev/null | grep -o 'file=[^ ]*' || true; }
loaded_libraries --check "$examples/PORTAL.QDX" | grep -q cholmod && e2e_fail "--check loads the factorisation's library"
loaded_libraries --solve "$examples/PORTAL.QDX" | grep -q cholmod || e2e_fail "--solve does not load the factorisation's library"

for file in "$examples"/*.QDX; do
  name=$(basename "$file")
  status=$(solve_status "$file")
  [[ $status == 0 ]] || e2e_fail "--solve $name gave status $status: $(cat "$E2E_WORK/err")"
  cp "$E2E_WORK/out" "$E2E_WORK/first"
  solve_status "$file" >/dev/null
  cmp -s "$E2E_WORK/out" "$E2E_WORK/first" || e2e_fail "two runs of --solve $name differ"
  for title in "IPOTESI" "SPOSTAMENTI NODALI" "REAZIONI VINCOLARI" "SOLLECITAZIONI NELLE ASTE" "EQUILIBRIO"; do
    grep -qF "$title" "$E2E_WORK/out" || e2e_fail "--solve $name has no $title"
  done
  if grep -q "^W$" <(tr -d '\r' <"$file"); then
    grep -qF "PRESSIONI SUL TERRENO" "$E2E_WORK/out" || e2e_fail "--solve $name has no soil pressures"
  fi

  status=$(solve_status "$file" --csv)
  [[ $status == 0 ]] || e2e_fail "--solve --csv $name gave status $status: $(cat "$E2E_WORK/err")"
  python3 - "$E2E_WORK/out" "$file" <<'PY' || e2e_fail "the CSV of $name does not hold"
import csv, sys
raw = open(sys.argv[1], "rb").read()
assert raw.endswith(b"\r\n"), "rows end with CR LF"
rows = list(csv.reader(raw.decode("utf-8").splitlines()))
assert rows[0] == ["caso", "oggetto", "numero", "x", "grandezza", "valore", "unita"], rows[0]
units = {"ux": "m", "uy": "m", "rz": "rad", "Rx": "kN", "Ry": "kN", "Mz": "kN·m", "N": "kN", "V": "kN",
         "M": "kN·m", "w": "m", "p": "kN/m²", "Fx": "kN", "Fy": "kN"}
nodes, residual, loads = {}, {}, set()
for row in rows[1:]:
    assert len(row) == 7, row
    case, obj, number, x, quantity, value, unit = row
    loads.add(int(case))
    v = float(value)
    # The shortest form that reads back as the same double (Python's repr, without its ".0").
    assert value == repr(v).removesuffix(".0"), value
    assert units[quantity] == unit or (quantity == "Mz" and unit == "kN·m"), row
    if obj == "nodo":
        assert x == "", row
        nodes.setdefault((case, quantity), set()).add(int(number))
    elif obj == "asta":
        assert float(x) >= 0, row
    else:
        assert obj == "equilibrio" and number == "0", row
        residual[(case, quantity)] = v
for case in loads:
    assert nodes[(str(case), "ux")] == nodes[(str(case), "uy")] == nodes[(str(case), "rz")], case
    for quantity in ("Fx", "Fy", "Mz"):
        assert abs(residual[(str(case), quantity)]) < 1e-6, (case, quantity)
assert loads == set(range(1, max(loads) + 1)), loads
PY
done
echo "PASS: --solve and --solve --csv on every example"

# With --csv standard output holds the table alone: the warnings go to standard error.
status=$(solve_status "$examples/WINKLER.QDX" --csv --case 2)
[[ $status == 0 ]] || e2e_fail "--solve --csv --case 2 gave status $status"
grep -qF "il terreno è in trazione" "$E2E_WORK/err" || e2e_fail "no tension warning: $(cat "$E2E_WORK/err")"
if grep -qvE '^[0-9]+,(nodo|asta|equilibrio),|^caso,' "$E2E_WORK/out"; then e2e_fail "CSV output holds other lines"; fi
cut -d, -f1 "$E2E_WORK/out" | sort -u | grep -qx 1 && e2e_fail "--case 2 gave case 1's rows"
echo "PASS: warnings on standard error"

# In the text the warning stands under its case.
solve_status "$examples/WINKLER.QDX" >/dev/null
sed -n '/^SCHEMA DI CARICO 2 DI 2$/,/^SPOSTAMENTI NODALI$/p' "$E2E_WORK/out" | grep -qF "avviso: schema di carico 2: il terreno è in trazione" ||
  e2e_fail "no tension warning under case 2"
sed -n '/^SCHEMA DI CARICO 1 DI 2$/,/^SPOSTAMENTI NODALI$/p' "$E2E_WORK/out" | grep -qF "in trazione" &&
  e2e_fail "a tension warning under case 1"
echo "PASS: the tension warning under its case"

# A mechanism: the bases of the portal set free.
tr -d '\r' <"$examples/PORTAL.QDX" | sed 's/^111$/000/' >"$run_dir/LABILE.QDX"
status=$(cd "$run_dir" && solve_status LABILE.QDX)
[[ $status == 1 ]] || e2e_fail "--solve on a mechanism gave status $status"
grep -qF "LABILE.QDX:8: errore: il telaio è labile" "$E2E_WORK/out" || e2e_fail "findings: $(cat "$E2E_WORK/out")"
grep -qxF "LABILE.QDX: 3 errori, nessun avviso" "$E2E_WORK/out" || e2e_fail "summary: $(cat "$E2E_WORK/out")"
grep -qF "SPOSTAMENTI" "$E2E_WORK/out" && e2e_fail "results printed for a mechanism"
echo "PASS: a mechanism refused"

status=$(cd "$run_dir" && solve_status MANCA.QDX)
[[ $status == 2 ]] || e2e_fail "--solve on a missing file gave status $status"
grep -qF "MANCA.QDX: errore: File non trovato" "$E2E_WORK/err" || e2e_fail "refusal: $(cat "$E2E_WORK/err")"
status=$(solve_status "$examples/PORTAL.QDX" --case 9)
[[ $status == 2 ]] || e2e_fail "--case 9 gave status $status"
status=$(solve_status "$examples/PORTAL.QDX" --poisson 0.5)
[[ $status == 2 ]] || e2e_fail "--poisson 0.5 gave status $status"
echo "PASS: status 2"

# -o writes the report to a file; never over the frame.
cp "$examples/PORTAL.QDX" "$run_dir/PORTAL.QDX"
status=$(cd "$run_dir" && solve_status PORTAL.QDX -o PORTAL.txt)
[[ $status == 0 && ! -s $E2E_WORK/out ]] || e2e_fail "-o gave status $status"
grep -qF "SCHEMA DI CARICO 2 DI 2" "$run_dir/PORTAL.txt" || e2e_fail "-o wrote no report"
status=$(cd "$run_dir" && solve_status PORTAL.QDX -o PORTAL.QDX)
[[ $status == 2 ]] && cmp -s "$run_dir/PORTAL.QDX" "$examples/PORTAL.QDX" || e2e_fail "-o over the frame"
echo "PASS: -o"

# On a real terminal.
e2e_start_command "$run_dir" "'$E2E_PROGRAM' --solve PORTAL.QDX --case 1 | tail -n 20"
e2e_wait_for "EQUILIBRIO (Mz rispetto all'origine)"
e2e_wait_for "residuo (somma)"
echo "PASS: the report on a terminal"
