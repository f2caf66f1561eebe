# Prints what the real terminal costs: the CPU time used while the program
# waits 3 s for a key, and the bytes it sends to the terminal for the first
# frame, for the file list, and for the redraw after one key typed at the
# choice prompt. Not a test: run it by hand,
#   bash tests/e2e/measure_terminal.sh build/qdxedit .
source "$(dirname "$0")/lib.sh"

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"
cp "$E2E_SOURCE_DIR"/examples/*.QDX "$run_dir"/ 2>/dev/null || printf 'TELAIO\r\n' >"$run_dir/ALFA.QDX"
record="$E2E_WORK/sent.bin"

size_of() { stat -c %s "$record"; }

# Waits until nothing more has been sent for 0.3 s; prints the size then.
settled_size() {
  local last=-1 same=0 now deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    now=$(size_of)
    if [[ $now == "$last" ]]; then
      ((++same >= 6)) && { echo "$now"; return 0; }
    else
      same=0
      last=$now
    fi
    sleep 0.05
  done
  e2e_fail "the output never settled"
}

e2e_start_held "$run_dir"
e2e_record "$record"
e2e_release
e2e_wait_for "Premere un tasto per continuare..."
first_frame=$(settled_size)

pid=$(e2e_program_pid)
cpu_before=$(e2e_cpu_seconds "$pid")
sleep 3  # the measured interval
cpu_after=$(e2e_cpu_seconds "$pid")

e2e_keys Space
e2e_wait_for "QUAL' E' LA SCELTA? "
after_list=$(settled_size)

e2e_type 1
e2e_wait_for "QUAL' E' LA SCELTA? 1"
after_key=$(settled_size)

awk -v b="$cpu_before" -v a="$cpu_after" 'BEGIN { printf "CPU during a 3 s key wait:        %.3f s\n", a - b }'
echo "bytes sent for the first frame:    $first_frame"
echo "bytes sent for the file list:      $((after_list - first_frame))"
echo "bytes sent after one typed key:    $((after_key - after_list))"
if [[ -n ${MEASURE_DUMP:-} ]]; then tail -c $((after_key - after_list)) "$record" | od -c; fi
