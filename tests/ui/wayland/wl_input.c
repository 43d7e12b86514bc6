// A keyboard and a pointer that stay plugged in for a whole test, so that
// no key is lost to a keyboard that comes and goes. Reads one command a
// line from standard input and answers "ok" once the compositor has it:
//   key CODE...     presses and releases the keys (Linux input codes) in
//                   order, the earlier ones held as modifiers: "key 29 16"
//   move X Y        puts the pointer at X,Y of the output layout
//   click           a left click where the pointer is
//   dclick          a double click there
// Usage: wl-input LAYOUT_WIDTH LAYOUT_HEIGHT
#define _GNU_SOURCE
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* keyboards;
static struct zwlr_virtual_pointer_manager_v1* pointers;
static struct zwp_virtual_keyboard_v1* keyboard;
static struct zwlr_virtual_pointer_v1* pointer;
static struct xkb_keymap* keymap;
static struct xkb_state* state;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  (void)data, (void)version;
  if (!strcmp(interface, wl_seat_interface.name) && !seat)
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  else if (!strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name))
    keyboards = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
  else if (!strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name))
    pointers = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static int send_keymap(void) {
  struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
  keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
  if (!keymap) return 0;
  state = xkb_state_new(keymap);
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  size_t size = strlen(text) + 1;
  int fd = memfd_create("keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != (ssize_t)size) return 0;
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
  free(text);
  return 1;
}

// A key goes down or up, and the modifiers follow it as a real keyboard's do.
static void key(uint32_t code, int down) {
  zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code, down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                             : WL_KEYBOARD_KEY_STATE_RELEASED);
  xkb_state_update_key(state, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
  zwp_virtual_keyboard_v1_modifiers(keyboard, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                    xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                    xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                                    xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
}

static void keys(char* list) {
  uint32_t codes[8];
  int n = 0;
  for (char* word = strtok(list, " \n"); word && n < 8; word = strtok(NULL, " \n")) codes[n++] = (uint32_t)atoi(word);
  for (int i = 0; i < n; ++i) key(codes[i], 1);
  for (int i = n - 1; i >= 0; --i) key(codes[i], 0);
}

static void click(void) {
  zwlr_virtual_pointer_v1_button(pointer, now_ms(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
  zwlr_virtual_pointer_v1_frame(pointer);
  zwlr_virtual_pointer_v1_button(pointer, now_ms(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
  zwlr_virtual_pointer_v1_frame(pointer);
}

int main(int argc, char** argv) {
  if (argc != 3) return fprintf(stderr, "usage: wl-input LAYOUT_WIDTH LAYOUT_HEIGHT\n"), 2;
  const uint32_t width = (uint32_t)atoi(argv[1]), height = (uint32_t)atoi(argv[2]);
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) return fprintf(stderr, "wl-input: no Wayland display\n"), 1;
  wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (!seat || !keyboards || !pointers) return fprintf(stderr, "wl-input: no virtual keyboard or pointer\n"), 1;
  keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat);
  pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers, seat);
  if (!send_keymap()) return fprintf(stderr, "wl-input: no keymap\n"), 1;
  wl_display_roundtrip(display);
  puts("ready");
  fflush(stdout);
  char line[256];
  while (fgets(line, sizeof line, stdin)) {
    if (!strncmp(line, "key ", 4)) {
      keys(line + 4);
    } else if (!strncmp(line, "move ", 5)) {
      unsigned x = 0, y = 0;
      sscanf(line + 5, "%u %u", &x, &y);
      zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), x, y, width, height);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (!strncmp(line, "click", 5)) {
      click();
    } else if (!strncmp(line, "dclick", 6)) {
      click();
      click();
    } else {
      fprintf(stderr, "wl-input: unknown command %s", line);
      continue;
    }
    if (wl_display_roundtrip(display) < 0) return 1;
    puts("ok");
    fflush(stdout);
  }
  wl_display_disconnect(display);
  return 0;
}
