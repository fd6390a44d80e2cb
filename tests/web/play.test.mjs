// The browser build played on an emulated phone by touch, its pictures held
// against the native headless game's at the same moments.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import {
  SAME_PICTURE,
  TAP_TO_START,
  canvasPicture,
  closeComparer,
  dataFolderSynced,
  nativePictures,
  openPhone,
  pictureDifference,
  pause,
  serveSite,
  startFromMenu,
  touchHold,
  waitForPicture,
} from "./harness.mjs";

const START = "tap Game/Canvas/Popups/Popup Main Menu/TapToStart";
const TUTORIAL_HOLD = 3.63; // seconds: a full cup, three stars
const POUR_SETTLES = 9.63;
const LATER_LEVEL = "5:3"; // its pictures are in the data file that comes after the start
const WHOLE = { x: 0, y: 0, w: 1, h: 1 };
const SHOTS = process.env.BRIMBLE_WEB_SHOTS ?? join(tmpdir(), "brimble-web-shots");

let site;
let native = {};
const work = mkdtempSync(join(tmpdir(), "brimble-web-native-"));

before(async () => {
  site = await serveSite();
  const played = join(work, "played");
  native = {
    ...nativePictures(played, [
      "wait 2.5",
      "screenshot menu.png",
      START,
      "wait 2",
      "screenshot level1.png",
      `hold ${TUTORIAL_HOLD}`,
      `wait ${POUR_SETTLES}`,
      "screenshot victory.png",
    ]),
    ...nativePictures(played, ["wait 2.5", START, "wait 2", "screenshot next-level.png"]),
    ...nativePictures(join(work, "chinese"), ["wait 2.5", "screenshot menu-china.png"], ["--lang", "China"]),
    ...nativePictures(join(work, "later"), ["wait 1", "screenshot later-level.png"], ["--level", LATER_LEVEL]),
  };
});

after(async () => {
  await site?.close();
  await closeComparer();
  rmSync(work, { recursive: true, force: true });
});

// Screenshots to look at after a run.
function keep(name, picture) {
  mkdirSync(SHOTS, { recursive: true });
  writeFileSync(join(SHOTS, name), picture);
}

async function settled(phone, seconds) {
  await pause(seconds);
  return canvasPicture(phone);
}

test("the tutorial played by a touch hold wins three stars, and the record survives a reload", async () => {
  const phone = await openPhone();
  try {
    await startFromMenu(phone, site.url + "index.html", native["menu.png"]);
    // Browsers let sound start only after a touch; the page resumes it then.
    assert.deepEqual(await phone.page.evaluate(() => audioContexts.map((context) => context.state)), ["running"]);
    const level = await settled(phone, 2);
    keep("level1.png", level);
    assert.ok((await pictureDifference(level, native["level1.png"])) < SAME_PICTURE, "level 1 is not on screen");

    await touchHold(phone, 0.5, 0.5, TUTORIAL_HOLD);
    const victory = await settled(phone, POUR_SETTLES);
    keep("victory.png", victory);
    assert.ok(
      (await pictureDifference(victory, native["victory.png"])) < SAME_PICTURE,
      "the pour did not end on the native game's three-star victory",
    );

    await dataFolderSynced(phone);
    await startFromMenu(phone, site.url + "index.html", native["menu.png"]);
    const next = await settled(phone, 2);
    keep("after-reload.png", next);
    assert.ok(
      (await pictureDifference(next, native["next-level.png"])) < SAME_PICTURE,
      "after the reload the game did not go on where the record says",
    );
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("Chinese text is drawn with its glyphs", async () => {
  const phone = await openPhone();
  try {
    await phone.page.goto(site.url + "index.html?lang=China");
    const { picture, difference } = await waitForPicture(phone, native["menu-china.png"], TAP_TO_START, 120);
    keep("menu-china.png", picture);
    assert.ok(difference < SAME_PICTURE, `"Tap to start" in Chinese differs from the native text (${difference})`);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("a level of a later chapter opens with its pictures", async () => {
  const phone = await openPhone();
  try {
    await phone.page.goto(site.url + "index.html?level=" + LATER_LEVEL);
    const { picture, difference } = await waitForPicture(phone, native["later-level.png"], WHOLE, 120);
    keep("later-level.png", picture);
    assert.ok(difference < SAME_PICTURE, `level ${LATER_LEVEL} differs from the native game's (${difference})`);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
