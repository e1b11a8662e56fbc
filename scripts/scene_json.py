"""The pieces that the content scripts build scenes, templates and data assets from: objects, components,
references, and JSON written the way the repository keeps it (plain numbers, short lists and records on
one line), so that a script's output is the same on every run."""

import json
import os

# Physics layer of objects that name none.
DEFAULT_LAYER = 0


def obj(name, position=None, components=(), children=(), layer=None, active=None, rotation=None, scale=None):
    made = {"name": name}
    if layer is not None and layer != DEFAULT_LAYER:
        made["layer"] = layer
    if active is not None:
        made["active"] = active
    if position is not None:
        made["position"] = list(position)
    if rotation is not None:
        made["rotation"] = list(rotation)
    if scale is not None:
        made["scale"] = list(scale)
    if components:
        made["components"] = list(components)
    if children:
        made["children"] = list(children)
    return made


def component(type_name, **fields):
    made = {"type": type_name}
    if fields:
        made["fields"] = fields
    return made


def ref(path):
    return {"object": path}


def asset(path):
    return {"asset": path}


def shape(primitive, size, colour, center=None, on_ground=False):
    fields = {"primitive": primitive, "size": list(size), "color": colour}
    if center is not None:
        fields["center"] = list(center)
    if on_ground:
        fields["onGround"] = True
    return component("Shape", **fields)


def tidy(value):
    if isinstance(value, float):
        value = round(value, 4)
        return int(value) if value == int(value) else value
    if isinstance(value, list):
        return [tidy(v) for v in value]
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    return value


def dumps(value, indent=0, width=110, lead=0):
    """`value` as JSON whose first line starts `lead` characters after the indentation."""
    flat = json.dumps(value, separators=(", ", ": "))
    if not isinstance(value, (list, dict)) or not value or indent + lead + len(flat) <= width:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2, width) for v in value]
    else:
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, width, len(json.dumps(k)) + 2)
                 for k, v in value.items()]
    return ("[" if isinstance(value, list) else "{") + "\n" + ",\n".join(items) + "\n" + " " * indent + \
        ("]" if isinstance(value, list) else "}")


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        file.write(dumps(tidy(value)) + "\n")


def content_dir(argv):
    """The content folder a script writes: its first argument, or the repository's content/."""
    here = os.path.dirname(os.path.abspath(__file__))
    return argv[1] if len(argv) > 1 else os.path.join(here, "..", "content")
