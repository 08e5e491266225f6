#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each (default 60), seeded from the real content: the
# stage scenes and templates (as JSON and inside the running game), tables, configs,
# dictionaries, sounds, models, sprites, a settings store and the values the game reads back
# from it, command lines and a replay. Builds the fuzz preset (clang) first. A crash leaves its
# input in build/fuzz/artifacts/TARGET/ and the script exits 1 once every target has run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 2; }
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target korvane_fuzz >/dev/null
# Undefined behaviour stops a run like a crash (later options given by the caller still win).
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
roots=(content build/fuzz/content-generated build/dev/content-generated)

# Copies the content files matching the name patterns (at most 1 MiB each) into a seed folder.
seed() {
  local target=$1
  shift
  mkdir -p "$work/seeds/$target"
  local args=() first=1
  for pattern in "$@"; do
    ((first)) || args+=(-o)
    args+=(-name "$pattern")
    first=0
  done
  for root in "${roots[@]}"; do
    [[ -d "$root" ]] || continue
    find "$root" -type f -size -1024k \( "${args[@]}" \) -exec cp -t "$work/seeds/$target" {} + 2>/dev/null || true
  done
}

seed fuzz_scene_json '*.scene.json' '*.tmpl.json'
seed fuzz_game_scene '*.scene.json' '*.tmpl.json'
seed fuzz_project_settings 'ProjectSettings.json'
seed fuzz_data_tables '*.txt'
seed fuzz_config '*Config*.txt'
seed fuzz_dictionary '*.xml'
seed fuzz_sound_clip '*.wav' '*.ogg' '*.mp3' '*.meta.json'
seed fuzz_animation '*.controller.json' '*.anim.json'
seed fuzz_navmesh_cache '*.navmesh' '*.knav'
seed fuzz_ui_assets '*.atlas.json' '*.ttf'
seed fuzz_render_assets '*.mat.json' '*.mesh.json' '*.png'
seed fuzz_gltf_model '*.gltf' '*.glb'
mkdir -p "$work/seeds/fuzz_sprite_list" && cp tools/spritegen/sprites.json "$work/seeds/fuzz_sprite_list/"
mkdir -p "$work/seeds/fuzz_settings_store"
sqlite3 "$work/seeds/fuzz_settings_store/settings.db" \
  "PRAGMA journal_mode=DELETE; CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);
   INSERT INTO settings VALUES('Setting.GameStageIndex','int',3),('PlayerMoney','float',85.0),
   ('Setting.Language','string','Korean'),('First_Play','bool',1);" >/dev/null 2>&1 || true
# The game's own readers of its store: a store a short bot run left (when a dev build is
# there), and one holding every key the game keeps, as "key<TAB>type<TAB>value" lines.
mkdir -p "$work/seeds/fuzz_game_settings"
if [[ -x build/dev/app/korvane ]] &&
   timeout 300 build/dev/app/korvane --headless --bot --stages 3 --seed 1 --data-dir "$work/store" --log-level error \
     >/dev/null 2>&1; then
  cp "$work/store/settings.db" "$work/seeds/fuzz_settings_store/played.db"
  sqlite3 -separator $'\t' "$work/store/settings.db" 'SELECT key, type, value FROM settings' \
    >"$work/seeds/fuzz_game_settings/played.txt" || true
fi
printf '%s\t%s\t%s\n' Setting.GameMapIndex int 0 Setting.GameChapterIndex int 1 Setting.GameStageIndex int 4 \
  PlayerMoney float 1250.5 PlayerDataSaveShield int 20 PlayerDataSaveHp int 35 PlayerDataSaveCarId int 10002 \
  PlayerDataSaveWeaponId int 30002 PlayerEquipCarID int 10002 CarIsAlreadyBought10002 bool 1 \
  PlayerFirstSigninTime string 638000000000000000 CurPlayerHpUpLevel int 3 CurPlayerReloadSpeedUpLevel int 2 \
  CurPlayerAtkUpLevel int 4 AlreadtGetReward80013 int 2 First_Play bool 1 Setting.MusicMuted bool 0 \
  Setting.SoundMuted bool 1 Setting.UISoundMuted bool 0 Setting.MusicVolume float 0.3 Setting.SoundVolume float 1.0 \
  Setting.UISoundVolume float 0.5 Setting.Language string Korean >"$work/seeds/fuzz_game_settings/every-key.txt"
mkdir -p "$work/seeds/fuzz_command_line"
printf -- '--headless\0--bot\0--stages\0003\0--seed\0007' >"$work/seeds/fuzz_command_line/bot"
printf -- '--size\000540x960\0--fps\0000\0--replay\0r.jsonl' >"$work/seeds/fuzz_command_line/window"
mkdir -p "$work/seeds/fuzz_replay_file"
printf '%s\n' '{"korvane_replay":1,"version":"0.1.0","seed":7,"headless":true,"ads":"complete","settings":{"PlayerMoney":["float",85.0],"First_Play":["bool",true]}}' \
  '[0.0166667,[["s",1080,1920],["a","Horizontal",0.5]]]' '[0.0166667,[["p",7,"began",540.0,300.0],["k",23,true]]]' \
  '[0.0166667,[["p",7,"ended",540.0,300.0],["r"]]]' >"$work/seeds/fuzz_replay_file/bot.jsonl"

# The game targets play a stage, whose scene is generated content: a fuzz build that has not
# made its own borrows the dev build's.
if [[ -z "${KORVANE_GENERATED_CONTENT:-}" && ! -d build/fuzz/content-generated/Assets/GameMain/Sources/Scenes &&
      -d build/dev/content-generated/Assets/GameMain/Sources/Scenes ]]; then
  export KORVANE_GENERATED_CONTENT=$PWD/build/dev/content-generated
fi

failed=()
for bin in build/fuzz/fuzz/fuzz_*; do
  [[ -x "$bin" && -f "$bin" ]] || continue
  target=$(basename "$bin")
  mkdir -p "$work/corpus/$target" "$work/seeds/$target" "build/fuzz/artifacts/$target"
  echo "fuzz.sh: $target for ${seconds}s ($(find "$work/seeds/$target" -type f | wc -l) seeds)" >&2
  if ! "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
       -artifact_prefix="build/fuzz/artifacts/$target/" "$work/corpus/$target" "$work/seeds/$target" \
       >"$work/$target.log" 2>&1; then
    tail -40 "$work/$target.log" >&2
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units' "$work/$target.log" | sed "s/^/fuzz.sh: $target /" >&2 || true
  fi
done
if ((${#failed[@]})); then
  echo "fuzz.sh: crashes in ${failed[*]}; inputs in build/fuzz/artifacts/" >&2
  exit 1
fi
echo "fuzz.sh: every target ran ${seconds}s without a crash" >&2
